// SPDX-License-Identifier: MIT
#include "system/fd_io-posix.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include "system/signals.h"

// Moves bytes through a descriptor with plain system calls, repeating those that a signal
// interrupts. Writing goes on until all is taken, reading returns after one successful call, and
// AwaitInput can come before a read so that Ctrl-C ends the wait.
int WriteAll(int fd, const char* data, std::size_t size, WhenBusy busy) {
  while (size > 0) {
    ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && errno == EAGAIN && busy == WhenBusy::Wait) {
      // The poll's result is not needed: after at most 100 ms the write is tried again and tells
      // the state itself.
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (done < 0) return errno;
    // Without this, a write that takes nothing would repeat forever.
    if (done == 0) return EIO;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

int ReadRetrying(int fd, char* into, std::size_t size, std::size_t& got, bool stopOnBreak) {
  got = 0;
  for (;;) {
    ssize_t done = read(fd, into, size);
    if (done >= 0) {
      got = static_cast<std::size_t>(done);
      return 0;
    }
    if (errno != EINTR || (stopOnBreak && BreakRequested())) return errno;
  }
}

int AwaitInput(int fd) {
  // A descriptor past what a set holds is waited for in the read itself.
  if (fd >= FD_SETSIZE) return 0;
  sigset_t breakSignal;
  sigset_t before;
  sigemptyset(&breakSignal);
  sigaddset(&breakSignal, SIGINT);
  // Held while the flag is tested; pselect lets it in only while it waits.
  sigprocmask(SIG_BLOCK, &breakSignal, &before);
  int result = 0;
  for (;;) {
    if (BreakRequested()) {
      result = EINTR;
      break;
    }
    // Filled anew each round, because pselect overwrites the set.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    // An error other than EINTR also ends the wait with 0, leaving the read to report it.
    if (pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &before) >= 0 || errno != EINTR) {
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return result;
}
