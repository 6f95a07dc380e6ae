// SPDX-License-Identifier: MIT
// The keyboard of the Windows console (CONIN$), whatever standard input is:
// standard input stays free for a definition read from it. Key presses are
// read as input records and given the codes of the PC keyboard: a character
// its code, Esc 27, a cursor, editing or function key its scan code times
// 256. Ctrl-C and Ctrl-Break stay the console's control events.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/keyboard.h"

// Most key codes a key-event record can give: the UTF-8 bytes of one character.
constexpr std::size_t MaxEventCodes = 4;

// The key codes of one key-event record, stored in `codes`; returns how many.
// A character of ASCII gives its code, one outside it the bytes of its UTF-8
// form, each a code of its own (so a typed name holds the character itself,
// whatever the console's code page); a release, or a key that alone gives
// nothing (Shift, Ctrl, Alt, the lock keys), gives none. A character beyond
// U+FFFF comes as two records: `highSurrogate` keeps the first half until the
// second arrives (0 when none waits).
std::size_t KeyEventCodes(const KEY_EVENT_RECORD& key, wchar_t& highSurrogate,
                          std::uint16_t (&codes)[MaxEventCodes]);

// Puts the console's input mode back as the keyboard found it, for a close
// of the console window; nothing when the keyboard has not changed it.
void GiveBackKeyboardMode();

// The console's keyboard takes the console's input in a mode of its own
// (key events only, no echo) from the first key it reads, and gives the
// mode found back when a line is lent to the console (LendTerminal), when
// the definition is read from the console's lines, and at its end: a line
// the console reads itself is read in the console's line mode.
class ConsoleKeyboard : public Keyboard {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the console's input; without a console no key is ever waiting.
  ConsoleKeyboard();
  // Puts the console's input mode back.
  ~ConsoleKeyboard() override;
  ConsoleKeyboard(const ConsoleKeyboard&) = delete;
  ConsoleKeyboard& operator=(const ConsoleKeyboard&) = delete;

  bool Present() const { return Input != INVALID_HANDLE_VALUE; }

  std::uint16_t PollKey() override;
  std::uint16_t WaitKey() override;
  void LendTerminal() override;

  // Called before every wait, so that all the screen shows what was written.
  std::function<void()> BeforeWait;

  // The longest time between two reads of the console while polling.
  static constexpr auto PollInterval = std::chrono::milliseconds(4);
  // How long one wait for a key lasts before Ctrl-C is looked at again.
  static constexpr DWORD BreakCheckMs = 20;

 private:
  void ReadWaiting();
  // The keyboard's own mode set, and the mode found put back.
  void TakeKeys();
  void GiveBack();

  HANDLE Input = INVALID_HANDLE_VALUE;
  DWORD FoundMode = 0;        // the input mode to put back
  bool Raw = false;           // the keyboard's own mode is set
  DecodedKeys Decoded;        // keys decoded, not yet taken
  wchar_t HighSurrogate = 0;  // the first half of a character, waiting
  Clock::time_point LastRead;
};
