// SPDX-License-Identifier: MIT
// The plain stream on Windows: every line end is written as CR LF, the
// platform's text convention, and typed lines are read without their CR.
// Where the stream is the console (standard error of a quiet run, seen in
// the console window), its bytes are shown by the screen's character rule,
// as the screen shows them: valid UTF-8 as its characters, other bytes as
// those of code page 437, whatever the console's code page. Redirected, the
// bytes are written as they are.
#include <io.h>
#include <windows.h>

#include "console/plain_console.h"
#include "console/screen_characters.h"
#include "system/console_lines-win32.h"
#include "system/handle_io-win32.h"

namespace {

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

void PutUtf16(std::wstring& text, char32_t codePoint) {
  if (codePoint < 0x10000) {
    text.push_back(static_cast<wchar_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  text.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
  text.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
}

// The bytes as the console shows them; a console that has gone stops nothing.
void PutOnConsole(HANDLE console, std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size() + 2);
  while (!bytes.empty()) {
    ShownCharacter shown = NextShownCharacter(bytes);
    bytes.remove_prefix(shown.Length);
    // LF is the line end; BEL, BS and CR are the console's own.
    if (shown.CodePoint == Lf) text.push_back(L'\r');
    PutUtf16(text, shown.CodePoint);
  }
  const wchar_t* data = text.data();
  std::size_t size = text.size();
  while (size > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(console, data, static_cast<DWORD>(size), &written, nullptr) ||
        written == 0) {
      return;
    }
    data += written;
    size -= written;
  }
}

}  // namespace

void FdSink::Put(const char* data, std::size_t size) {
  if (Failed != 0) return;
  HANDLE out = HandleOf(OutFd);
  if (IsConsole(out)) {
    PutOnConsole(out, std::string_view(data, size));
    return;
  }
  // Each LF becomes CR LF, and the whole goes in one write; a closed or
  // full screen stops nothing: the rest is dropped.
  std::string text;
  text.reserve(size + size / 16 + 2);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') text.push_back('\r');
    text.push_back(data[i]);
  }
  if (DWORD error = WriteAll(out, text.data(), text.size()); error != 0) {
    Failed = ErrorNumber(error);
  }
}

bool FdSink::GetLine(std::string& line) {
  line.clear();
  HANDLE in = HandleOf(InFd);
  // An answer typed at the console is read in its own line mode, echoed and
  // edited there.
  bool console = IsConsoleInput(in);
  auto next = [in, console](char& c) {
    if (console) {
      std::size_t got = 0;
      return ReadConsoleLines(in, &c, 1, got) == 0 && got == 1;
    }
    DWORD got = 0;
    return ReadFile(in, &c, 1, &got, nullptr) && got == 1;
  };
  bool any = false;
  for (char c; next(c);) {
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}
