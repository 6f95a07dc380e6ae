// SPDX-License-Identifier: MIT
#include "console/console_keyboard-win32.h"

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/screen_characters.h"
#include "system/console_lines-win32.h"
#include "system/signals.h"

namespace {

bool GivesNothingAlone(WORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// The UTF-8 bytes of a typed character (a UTF-16 unit, or the second half
// of a pair whose first half waits), as key codes; an unpaired half gives none.
std::size_t CharacterCodes(wchar_t typed, wchar_t& highSurrogate,
                           std::uint16_t (&codes)[MaxEventCodes]) {
  char32_t character = typed;
  if (typed >= 0xD800 && typed < 0xDC00) {
    highSurrogate = typed;
    return 0;
  }
  if (typed >= 0xDC00 && typed < 0xE000) {
    if (highSurrogate == 0) return 0;
    character =
        0x10000 + ((static_cast<char32_t>(highSurrogate) - 0xD800) << 10) + (typed - 0xDC00);
  }
  highSurrogate = 0;
  char bytes[MaxEventCodes];
  std::size_t length = EncodeUtf8(character, bytes);
  for (std::size_t i = 0; i < length; ++i) codes[i] = static_cast<unsigned char>(bytes[i]);
  return length;
}

}  // namespace

namespace {

// The code of a key that gives no character, or of Esc.
std::uint16_t OtherKeyCode(const KEY_EVENT_RECORD& key) {
  // F11 and F12 came after the first PC keyboard: their codes lie apart.
  if (key.wVirtualKeyCode == VK_F11) return ScanCode::F11 * 256;
  if (key.wVirtualKeyCode == VK_F12) return ScanCode::F12 * 256;
  if (key.wVirtualScanCode == 0 || key.wVirtualScanCode > 255) return OtherKey;
  return static_cast<std::uint16_t>(key.wVirtualScanCode * 256);
}

}  // namespace

std::size_t KeyEventCodes(const KEY_EVENT_RECORD& key, wchar_t& highSurrogate,
                          std::uint16_t (&codes)[MaxEventCodes]) {
  if (!key.bKeyDown || GivesNothingAlone(key.wVirtualKeyCode)) return 0;
  // Esc comes with no character on some consoles: its virtual key tells it.
  if (key.wVirtualKeyCode == VK_ESCAPE) {
    codes[0] = EscKey;
    return 1;
  }
  if (key.uChar.UnicodeChar != 0)
    return CharacterCodes(key.uChar.UnicodeChar, highSurrogate, codes);
  codes[0] = OtherKeyCode(key);
  return 1;
}

namespace {

// The console's input and the mode it had before the keys were first
// read, for a close of the console window to put back.
HANDLE RestoreInput = INVALID_HANDLE_VALUE;
DWORD RestoreMode = 0;

}  // namespace

void GiveBackKeyboardMode() {
  if (RestoreInput != INVALID_HANDLE_VALUE) SetConsoleMode(RestoreInput, RestoreMode);
}

ConsoleKeyboard::ConsoleKeyboard() {
  Input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
  if (Input == INVALID_HANDLE_VALUE) return;
  if (!GetConsoleMode(Input, &FoundMode)) {
    CloseHandle(Input);
    Input = INVALID_HANDLE_VALUE;
  }
}

ConsoleKeyboard::~ConsoleKeyboard() {
  if (!Present()) return;
  GiveBack();
  CloseHandle(Input);
}

void ConsoleKeyboard::TakeKeys() {
  if (Raw) return;
  // Keys only: no mouse or window events, no line editing or echo by the
  // console. Ctrl-C stays a control event.
  DWORD kept = FoundMode & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
  RestoreMode = FoundMode;
  RestoreInput = Input;
  SetConsoleMode(Input, kept | ENABLE_PROCESSED_INPUT);
  Raw = true;
}

void ConsoleKeyboard::GiveBack() {
  if (!Raw) return;
  SetConsoleMode(Input, FoundMode);
  RestoreInput = INVALID_HANDLE_VALUE;
  Raw = false;
}

void ConsoleKeyboard::LendTerminal() {
  GiveBack();
}

void ConsoleKeyboard::ReadWaiting() {
  TakeKeys();
  LastRead = Clock::now();
  // A wait of no time on the input handle each time: without it some
  // consoles hand over no event while the screen is being written.
  while (WaitForSingleObject(Input, 0) == WAIT_OBJECT_0) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(Input, &waiting) || waiting == 0) return;
    INPUT_RECORD records[64];
    DWORD got = 0;
    DWORD want = waiting < 64 ? waiting : 64;
    if (!ReadConsoleInputW(Input, records, want, &got) || got == 0) return;
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      std::uint16_t codes[MaxEventCodes];
      std::size_t count = KeyEventCodes(key, HighSurrogate, codes);
      // A key held down comes as one record with a repeat count.
      for (WORD n = 0; count > 0 && n < (key.wRepeatCount > 0 ? key.wRepeatCount : 1); ++n) {
        Decoded.insert(Decoded.end(), codes, codes + count);
      }
    }
  }
}

std::uint16_t ConsoleKeyboard::PollKey() {
  if (!Present()) return 0;
  // The definition is typed in the console's own line mode: what is typed
  // ahead belongs to it, and Ctrl-C (not Esc) stops the run.
  if (ConsoleLinesInUse()) {
    GiveBack();
    return 0;
  }
  // Read the console only every few milliseconds: polled once per line, a
  // read each time would cost a system call per line.
  if (Decoded.empty() && Clock::now() - LastRead >= PollInterval) ReadWaiting();
  return TakeKey(Decoded);
}

std::uint16_t ConsoleKeyboard::WaitKey() {
  if (!Present()) return 0;
  for (;;) {
    ReadWaiting();
    if (!Decoded.empty()) return TakeKey(Decoded);
    if (BreakRequested()) return 0;
    if (BeforeWait) BeforeWait();
    // Ctrl-C arrives on a thread of its own: the wait is cut short to see it.
    if (WaitForSingleObject(Input, BreakCheckMs) == WAIT_FAILED) return 0;
  }
}
