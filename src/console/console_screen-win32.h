// SPDX-License-Identifier: MIT
// The screen on a Windows console, written with the console API: characters
// as UTF-16 with WriteConsoleW, so that the console's code page does not
// matter; colours as the console's attributes, whose 16 foreground values
// are the palette indices themselves; the cursor placed and asked for
// directly. The console's own rules are those of the text screen the tool
// was made for: a character in the last column takes the cursor to the next
// row at once, and CR LF is its line end. A bare LF (one row down in the
// same column) and BS (one column left) are cursor moves. Output is buffered
// and shown at least every 10 ms, one write per flush.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>

#include "console/break_stop.h"
#include "console/console.h"
#include "console/console_keyboard-win32.h"
#include "console/plain_console.h"

class ConsoleScreen : public Console {
 public:
  using Clock = std::chrono::steady_clock;

  // `output` is a console screen buffer. `keys` is the console's keyboard;
  // without one, typed lines come from `lines` (standard input). `colour`
  // is false when the user asked for no colours.
  ConsoleScreen(HANDLE output, ConsoleKeyboard& keys, ByteSink& lines, bool colour);
  // Shows what is left and puts the console's colour and mode back.
  ~ConsoleScreen() override;
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;

  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  void WriteOutsideText(std::string_view text) override;
  int CursorColumn() override;
  int CursorRow() override;
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  void SetColour(int index) override;
  std::uint16_t ReadKeyCode() override;
  std::size_t ReadLine(char* into, std::size_t capacity) override;
  void Flush() override;
  // The standard input is the console: the definition is typed at it, and
  // its lines are edited here, over the console's key events.
  bool ReadingStandardInput() override;
  bool EditsTypedDefinition() override { return TypingDefinition; }
  std::size_t ReadTypedDefinition(char* into) override;
  bool HasScreen() override { return true; }
  // Valid UTF-8 is shown as its characters, whatever the console's code page.
  CharacterSet ScreenCharacters() override { return CharacterSet::Utf8; }

  // Output waits at most this long before it is written.
  static constexpr auto FlushInterval = std::chrono::milliseconds(10);

 private:
  void Put(wchar_t c) {
    if (Used == sizeof(Buffer) / sizeof(Buffer[0])) Flush();
    Buffer[Used++] = c;
  }
  void PutCharacter(char32_t codePoint);
  void FlushIfDue();
  void StopOnBreak();
  // The console's state after everything buffered has been written.
  CONSOLE_SCREEN_BUFFER_INFO Shown();
  void RowDown();
  void ColumnBack();
  // WriteText; with `outside`, BEL, BS, LF and CR are shown, not acted on.
  void Write(std::string_view text, bool outside);

  HANDLE Out;
  ConsoleKeyboard& KeyInput;
  ByteSink& Lines;
  bool Colour;
  BreakStop Break;
  WORD Attributes = 0;  // the colour in force
  // The definition is typed at the console; Esc ended its typing, and the
  // next key polled is that Esc; the console's input has gone.
  bool TypingDefinition = false;
  bool EscTyped = false;
  bool InputGone = false;

  // Few large writes: on wine's console 100,000 echoed lines took 0.61 s
  // with 8K characters a write and 0.48 s with 32K, and one write of 32K
  // characters takes it about 5 ms, so the keyboard is still polled often.
  wchar_t Buffer[1 << 15];
  std::size_t Used = 0;
  Clock::time_point LastFlush;
};
