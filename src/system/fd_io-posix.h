// SPDX-License-Identifier: MIT
// Reading and writing a file descriptor as every POSIX part of the tool
// does it: a call that a signal interrupts (EINTR) is made again.
#pragma once

#include <cstddef>

// How a write treats a descriptor that cannot take more yet (EAGAIN, a
// non-blocking terminal): as a failure, or by waiting until it can.
enum class WhenBusy { Fail, Wait };

// Writes all of `size` bytes. Returns 0, or the error number of the write
// that failed (EIO for a write that took nothing).
int WriteAll(int fd, const char* data, std::size_t size, WhenBusy busy = WhenBusy::Fail);

// Reads up to `size` bytes into `into`; `got` 0 means the end of the data.
// Returns 0 or the error number. With `stopOnBreak` an interruption after
// Ctrl-C is not retried but returned (EINTR), so that a wait for input ends.
int ReadRetrying(int fd, char* into, std::size_t size, std::size_t& got, bool stopOnBreak = false);

// Waits until `fd` (a pipe, a FIFO, a terminal) has something to read, or
// Ctrl-C. The test of Ctrl-C and the wait are one step: a Ctrl-C that came
// just before the wait ends it all the same. Returns 0, or EINTR after Ctrl-C.
int AwaitInput(int fd);
