// SPDX-License-Identifier: MIT
#include "system/handle_io-win32.h"

DWORD WriteAll(HANDLE out, const char* data, std::size_t size) {
  while (size > 0) {
    // One call takes at most a DWORD's worth; 1 GiB keeps well inside it.
    DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(out, data, want, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    data += written;
    size -= written;
  }
  return 0;
}
