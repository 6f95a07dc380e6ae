// SPDX-License-Identifier: MIT
#include <windows.h>

#include "system/standard_streams.h"

// Points each null or invalid standard handle at its own NUL handle; where NUL cannot be opened,
// the slot stays as it was.
void OpenMissingStandardStreams() {
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD stream : streams) {
    HANDLE found = GetStdHandle(stream);
    if (found != nullptr && found != INVALID_HANDLE_VALUE) continue;
    // TRUE lets child processes inherit the handle.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE null =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    if (null != INVALID_HANDLE_VALUE) SetStdHandle(stream, null);
  }
}
