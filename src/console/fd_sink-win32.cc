// SPDX-License-Identifier: MIT
// The plain stream on Windows: every line end is written as CR LF, the
// platform's text convention, and typed lines are read without their CR.
#include <io.h>
#include <windows.h>

#include "console/plain_console.h"
#include "system/handle_io-win32.h"

namespace {

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

void FdSink::Put(const char* data, std::size_t size) {
  // Each LF becomes CR LF, and the whole goes in one write; a closed screen
  // stops nothing: the rest is dropped.
  std::string text;
  text.reserve(size + size / 16 + 2);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') text.push_back('\r');
    text.push_back(data[i]);
  }
  WriteAll(HandleOf(OutFd), text.data(), text.size());
}

bool FdSink::GetLine(std::string& line) {
  line.clear();
  HANDLE in = HandleOf(InFd);
  bool any = false;
  for (;;) {
    char c;
    DWORD got = 0;
    if (!ReadFile(in, &c, 1, &got, nullptr) || got == 0) return any;
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
