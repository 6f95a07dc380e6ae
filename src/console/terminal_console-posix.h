// SPDX-License-Identifier: MIT
// The screen on a terminal, written with ANSI/VT sequences. The screen rules
// are those of the text console the tool was made for: a character in the
// last column takes the cursor to the next row at once, LF goes one row
// down in the same column, and no byte of a definition file can change the
// terminal's state: every byte is shown as a character of the text screen
// the definitions were written for (on a UTF-8 terminal a text that is valid
// UTF-8 as itself, any other as code page 437; `?` on any other terminal),
// and the cursor is tracked in cells. Output is buffered and shown at least every 10 ms.
#pragma once

#include <chrono>
#include <cstddef>

#include "console/break_stop.h"
#include "console/console.h"
#include "console/plain_console.h"
#include "console/terminal_state-posix.h"
#include "console/tty_keyboard-posix.h"
#include "text/output_buffer.h"

class TerminalConsole : public Console {
 public:
  using Clock = std::chrono::steady_clock;

  // `outFd` is a terminal. `keys` is the controlling terminal's keyboard;
  // without one, typed lines come from `lines` (standard input). `colour`
  // is false when the user asked for no colours; `characters` is the rule
  // of the terminal's locale.
  TerminalConsole(int outFd, TtyKeyboard& keys, ByteSink& lines, bool colour,
                  CharacterSet characters = CharacterSet::Other);
  // Shows what is left and puts the terminal back as it was found.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  void WriteOutsideText(std::string_view text) override;
  // An echoed line is built in the output buffer (the line room); one of
  // printable characters that ends before the last column stays where it
  // was built.
  void EndLine(LineText line) override { EndEchoedLine(line.Data(), line.Length()); }
  int CursorColumn() override;
  int CursorRow() override;
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  void SetColour(int index) override;
  std::uint16_t ReadKeyCode() override;
  std::size_t ReadLine(char* into, std::size_t capacity) override;
  std::size_t ReadPromptLine(char* into, std::size_t capacity, Prompt& prompt) override;
  bool ReadingStandardInput() override;
  CharacterSet ScreenCharacters() override { return Characters; }
  void Flush() override;
  bool HasScreen() override { return true; }

  // Output waits at most this long before it is written.
  static constexpr auto FlushInterval = std::chrono::milliseconds(10);
  // How long the terminal has to answer a cursor-position query.
  static constexpr auto PositionWait = std::chrono::milliseconds(100);

 private:
  // The buffer's drain: the terminal, waited for while it cannot take more.
  struct ToTerminal {
    TerminalConsole& Screen;
    void operator()(const char* data, std::size_t size) const;
  };
  void Put(char c) { Out.Put(c, ToTerminal{*this}); }
  void Put(std::string_view text) { Out.Put(text, ToTerminal{*this}); }
  // The foreground colour with SGR code `sgr`.
  void PutColour(int sgr);
  void FlushIfDue();
  void WriteOut();
  // What every operation checks first: Ctrl-C, Ctrl-Z and fg, a new window
  // size. Returns the key that tells the line editor how the screen changed,
  // 0 when it did not.
  std::uint16_t HandleSignals() {
    if (ScreenSignalWaiting()) [[unlikely]]
      return HandleScreenSignals();
    if (TakeWindowChanged()) [[unlikely]]
      return FollowNewWindowSize();
    return 0;
  }
  // A signal waits whose handling writes on the screen or ends the run.
  bool ScreenSignalWaiting() const {
    return BreakRequested() || TerminalRestoreWaiting() || Tty.BroughtForwardWaiting();
  }
  std::uint16_t HandleScreenSignals();
  std::uint16_t FollowNewWindowSize();  // FollowWindowSize, and the key that says so
  // EndLine of the `length` characters at `line`, in the output buffer.
  void EndEchoedLine(const char* line, std::size_t length);
  // The same line shown as WriteOutsideText and WriteLineEnd show it.
  void EndLineAside(const char* line, std::size_t length);
  void StopForBreak();
  void LineEnd();  // CR LF, and the cursor follows
  void WrapIfDue();
  void Control(char c);
  // One character of `width` cells (1 or 2), as the bytes `shown`.
  void PutCharacter(std::string_view shown, int width);
  // Puts the run of characters 32 to 126 that `text` starts with; returns
  // its length.
  std::size_t PutPlainRun(std::string_view text);
  // Shows the character at the start of `text`, part of a text shown as
  // UTF-8 or not (`asUtf8`); returns the bytes it took.
  std::size_t ShowCharacter(std::string_view text, bool asUtf8);
  // Shows BEL, BS, LF or CR of a text from outside as its symbol.
  void ShowControl(unsigned char byte);
  // WriteText; with `outside`, BEL, BS, LF and CR are shown, not acted on.
  void Write(std::string_view text, bool outside);
  // The line room serves every line but the first after a full block.
  LineText StartScreenLine() override;
  void EndScreenPlainLine(LineText line) override { EndEchoedLine(line.Data(), line.Length()); }
  // ReadKeyCode when a key was decoded already or the clock is due.
  std::uint16_t PollAtClock();
  std::uint16_t AwaitKey();
  std::size_t ReadTyped(char* into, std::size_t capacity, Prompt* prompt);
  void Down();
  void AskPositionIfUnknown();
  void FollowWindowSize();

  int OutFd;
  TtyKeyboard& Tty;
  ByteSink& Lines;
  bool Colour;
  CharacterSet Characters;
  BreakStop Break;

  // Small enough that one write to a slow terminal does not keep the
  // keyboard unpolled for long; large enough for few writes.
  static constexpr std::size_t OutBlock = 1 << 14;
  OutputBuffer<OutBlock, MaxLineLength> Out;
  Clock::time_point LastFlush;
  unsigned WritesSinceClock = 0;
  // Keys are polled once a line: the clock, for the poll and the flush, is
  // read at every eighth poll, and at the first after a write to the
  // terminal (which may have waited) or a Flush (before the definition is
  // read on, which may wait), so that a key is seen at most a few lines
  // after it would be at every poll.
  static constexpr int PollsPerClock = 8;
  int PollsBeforeClock = 1;

  int Columns = 80;
  int Rows = 25;
  // The cursor as tracked from the last known position. A terminal shows
  // the cursor in the last column after a character there; here it is
  // already on the next row, which is made true before the next character.
  int Column = 1;
  int Row = 1;
  bool ColumnKnown = false;
  bool RowKnown = false;
  bool WrapDue = false;
  bool QueryUnanswered = false;  // the terminal did not answer: track only
  int CurrentColour = -1;        // -1: the terminal's default foreground
  std::uint16_t HeldKey = 0;     // a key that came with a change of the screen
};
