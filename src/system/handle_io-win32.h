// SPDX-License-Identifier: MIT
// Writing a Windows file or stream handle as every Windows part of the tool
// does it: a write that takes only part of the data is followed by one for
// the rest.
#pragma once

#include <windows.h>

#include <cstddef>

// Writes all of `size` bytes. Returns 0, or the system's error code of the
// write that failed (ERROR_WRITE_FAULT for a write that took nothing).
DWORD WriteAll(HANDLE out, const char* data, std::size_t size);

// The C library's number for a failed call's error, as the run reports it
// on every platform: ENOENT, EACCES, ENOSPC, EPIPE for a pipe whose reader
// has gone, EIO for the rest.
int ErrorNumber(DWORD error);
