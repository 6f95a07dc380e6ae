// SPDX-License-Identifier: MIT
#include "console/plain_console.h"
#include "system/fd_io-posix.h"

void FdSink::Put(const char* data, std::size_t size) {
  // A closed or full screen stops nothing: the rest is dropped.
  if (Failed == 0) Failed = WriteAll(OutFd, data, size);
}

bool FdSink::GetLine(std::string& line) {
  line.clear();
  char c;
  bool any = false;
  for (;;) {
    std::size_t got = 0;
    // Ctrl-C ends the wait; the console then ends the run.
    if (ReadRetrying(InFd, &c, 1, got, true) != 0 || got == 0) return any;
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
