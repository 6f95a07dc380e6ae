// SPDX-License-Identifier: MIT
#include "system/console_lines-win32.h"

#include <atomic>
#include <string>

#include "system/signals.h"
#include "system/wide_text-win32.h"

namespace {

std::atomic<bool> LinesInUse{false};
// The console's input while a line is being read from it, for Ctrl-C.
std::atomic<HANDLE> Reading{nullptr};
void (*BeforeRead)() = nullptr;
// What a read gave that did not fit the room of the caller, for the next.
std::string Left;

// The console's line mode, with the flags of the found mode that are the
// user's own (quick edit, insert) kept.
DWORD LineMode(DWORD found) {
  DWORD kept = found & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
  return kept | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
}

// Ctrl-C cuts a read short before its handler, on a thread of its own, has
// said so: the read waits a little for it, so that the run ends as stopped
// and not as the end of the input.
void BreakArrives() {
  for (int i = 0; i < 50 && !BreakRequested(); ++i) Sleep(10);
}

// One read in the line mode: the UTF-8 of what it gave, empty at the end
// of the input or after Ctrl-C.
DWORD ReadOnce(HANDLE input, std::string& text) {
  DWORD found = 0;
  GetConsoleMode(input, &found);
  SetConsoleMode(input, LineMode(found));
  wchar_t wide[1024];
  DWORD read = 0;
  DWORD error = 0;
  Reading.store(input);
  if (!ReadConsoleW(input, wide, sizeof(wide) / sizeof(wide[0]), &read, nullptr)) {
    error = GetLastError();
    read = 0;
  }
  Reading.store(nullptr);
  SetConsoleMode(input, found);
  if (error == ERROR_OPERATION_ABORTED) error = 0;
  text = Utf8(wide, read);
  return error;
}

}  // namespace

bool IsConsoleInput(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0 && GetFileType(handle) == FILE_TYPE_CHAR;
}

DWORD ReadConsoleLines(HANDLE input, char* into, std::size_t size, std::size_t& got) {
  got = 0;
  while (Left.empty()) {
    if (BreakRequested()) return 0;
    if (BeforeRead != nullptr) BeforeRead();
    DWORD error = ReadOnce(input, Left);
    if (BreakRequested()) {
      // What was typed, and the Enter that ended the read for Ctrl-C, is
      // no one's input.
      FlushConsoleInputBuffer(input);
      Left.clear();
      return 0;
    }
    if (error != 0) return error;
    // Nothing read (a line typed gives at least its line end): Ctrl-C, or
    // the console's input has gone.
    if (Left.empty()) {
      BreakArrives();
      return 0;
    }
  }
  got = Left.size() < size ? Left.size() : size;
  Left.copy(into, got);
  Left.erase(0, got);
  return 0;
}

void WakeConsoleLineRead() {
  HANDLE input = Reading.load();
  if (input == nullptr) return;
  INPUT_RECORD enter[2] = {};
  for (int i = 0; i < 2; ++i) {
    enter[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = enter[i].Event.KeyEvent;
    key.bKeyDown = i == 0 ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = VK_RETURN;
    key.wVirtualScanCode = 0x1C;
    key.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  WriteConsoleInputW(input, enter, 2, &written);
}

void UseConsoleLines() {
  LinesInUse.store(true);
}

bool ConsoleLinesInUse() {
  return LinesInUse.load();
}

void SetBeforeConsoleRead(void (*before)()) {
  BeforeRead = before;
}
