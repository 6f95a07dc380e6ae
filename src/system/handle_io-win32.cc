// SPDX-License-Identifier: MIT
#include "system/handle_io-win32.h"

#include <cerrno>

// Writes a whole buffer to a handle piece by piece, and maps Windows error codes to errno numbers.
// Each pass advances by what was actually taken, so 3 GiB needs at least three writes and a size
// of 0 makes none.
DWORD WriteAll(HANDLE out, const char* data, std::size_t size) {
  while (size > 0) {
    // One call takes at most a DWORD's worth; 1 GiB keeps well inside it.
    DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(out, data, want, &written, nullptr)) return GetLastError();
    // A write that succeeds but takes nothing would otherwise repeat forever.
    if (written == 0) return ERROR_WRITE_FAULT;
    data += written;
    size -= written;
  }
  return 0;
}

int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    // An error of 0 lands here too, so test for failure first.
    default:
      return EIO;
  }
}
