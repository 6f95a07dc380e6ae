// SPDX-License-Identifier: MIT
// The keyboard of the Windows console (CONIN$), whatever standard input is:
// standard input stays free for a definition read from it. Key presses are
// read as input records and given the codes of the PC keyboard: a character
// its code, Esc 27, a cursor, editing or function key its scan code times
// 256. Ctrl-C and Ctrl-Break stay the console's control events.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "console/keyboard.h"

// The key code of one key-event record; 0 for a release, a key that alone
// gives nothing (Shift, Ctrl, Alt, the lock keys) or a character that the
// ANSI code page cannot hold.
std::uint16_t KeyEventCode(const KEY_EVENT_RECORD& key);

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

  // Called before every wait, so that all the screen shows what was written.
  std::function<void()> BeforeWait;

  // The longest time between two reads of the console while polling.
  static constexpr auto PollInterval = std::chrono::milliseconds(4);
  // How long one wait for a key lasts before Ctrl-C is looked at again.
  static constexpr DWORD BreakCheckMs = 20;

 private:
  void ReadWaiting();

  HANDLE Input = INVALID_HANDLE_VALUE;
  DWORD FoundMode = 0;  // the input mode to put back
  DecodedKeys Decoded;  // keys decoded, not yet taken
  Clock::time_point LastRead;
};
