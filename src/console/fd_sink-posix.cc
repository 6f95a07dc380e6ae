#include <errno.h>
#include <unistd.h>

#include "console/plain_console.h"
#include "system/signals.h"

void FdSink::Put(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t done = write(OutFd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;  // a closed screen stops nothing: the rest is dropped
    data += done;
    size -= static_cast<std::size_t>(done);
  }
}

bool FdSink::GetLine(std::string& line) {
  line.clear();
  char c;
  bool any = false;
  for (;;) {
    ssize_t got = read(InFd, &c, 1);
    // Ctrl-C ends the wait; the console then ends the run.
    if (got < 0 && errno == EINTR && !BreakRequested()) continue;
    if (got <= 0) return any;
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
