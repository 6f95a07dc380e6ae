// SPDX-License-Identifier: MIT
// The screen on a terminal. Every escape sequence this back end sends:
//
//   ESC [ row ; column H   cursor to a row and column (MoveCursor)
//   ESC [ K                erase from the cursor to the end of the row
//                          (ClearToEndOfRow)
//   ESC [ 6 n              ask where the cursor is: the terminal answers
//                          ESC [ row ; column R among the keys
//   ESC D                  one row down in the same column, for a bare LF in
//                          a text: an LF itself would become CR LF
//   ESC [ 30..37 m         foreground colour of palette indices 0 to 7, and
//   ESC [ 90..97 m         of 8 to 15 (SetColour)
//   ESC [ 39 m             the terminal's default foreground: at start, and
//                          when the run ends or stops (terminal_state-posix.cc)
//
// Besides them only CR LF (the line end), BEL, BS and CR of the tool's own
// texts, and the characters of the text as the screen shows them: never a
// control byte of a text from outside nor a C1 control (screen_characters.h).
#include "console/terminal_console-posix.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <bit>
#include <cwchar>
#include <string>

#include "console/line_editor.h"
#include "console/terminal_state-posix.h"
#include "system/fd_io-posix.h"
#include "system/signals.h"
#include "text/sixteen_chars.h"

namespace {

// SGR foreground codes of the 16 palette indices, and of the terminal's own
// foreground colour.
constexpr int PaletteSgr[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int DefaultSgr = 39;

// ESC D (index): one row down in the same column, scrolling at the last row.
// A bare LF would not do: the terminal's output translation makes it CR LF.
constexpr std::string_view RowDown =
    "\x1b"
    "D";
// ESC [ K: erase from the cursor to the end of the row.
constexpr std::string_view EraseToEnd = "\x1b[K";
// ESC [ 6 n: the terminal answers ESC [ row ; column R.
constexpr std::string_view AskPosition = "\x1b[6n";

// How many cells the terminal gives a character; 0 for one it cannot show.
int CellsOf(char32_t character) {
  int width = wcwidth(static_cast<wchar_t>(character));
  return width == 1 || width == 2 ? width : 0;
}

}  // namespace

TerminalConsole::TerminalConsole(int outFd, TtyKeyboard& keys, ByteSink& lines, bool colour,
                                 CharacterSet characters)
    : OutFd(outFd),
      Tty(keys),
      Lines(lines),
      Colour(colour),
      Characters(characters),
      LastFlush(Clock::now()) {
  Tty.BeforeWait = [this] { WriteOut(); };
  // Lines start in the buffer without a call; each is ended by the screen,
  // which looks at where it leaves the cursor.
  Room.Buffer = Out.Lines();
  Room.Fill = &Out.Fill();
  Room.Block = OutBlock;
  FollowWindowSize();
  TakeTerminalRestored();
  if (Colour) {
    // The colour in force at start is the terminal's default foreground,
    // and it is what the terminal shows again when the run ends.
    NoteColourUsed(OutFd);
    PutColour(DefaultSgr);
  }
}

TerminalConsole::~TerminalConsole() {
  Flush();
  Tty.BeforeWait = nullptr;
  RestoreTerminal();
  NoteColourUsed(-1);
}

void TerminalConsole::ToTerminal::operator()(const char* data, std::size_t size) const {
  Screen.LastFlush = Clock::now();
  Screen.PollsBeforeClock = 1;
  // A closed screen stops nothing: the rest is dropped.
  WriteAll(Screen.OutFd, data, size, WhenBusy::Wait);
}

void TerminalConsole::Flush() {
  WriteOut();
  if (Tty.GivenWay()) {
    // A definition typed at the terminal is read next, and the terminal
    // echoes it: its line ends in column 1 of a row not known here.
    Column = 1;
    ColumnKnown = true;
    RowKnown = WrapDue = false;
  }
}

void TerminalConsole::WriteOut() {
  LastFlush = Clock::now();
  PollsBeforeClock = 1;
  Out.Flush(ToTerminal{*this});
}

void TerminalConsole::PutColour(int sgr) {
  Put("\x1b[" + std::to_string(sgr) + "m");
}

void TerminalConsole::FlushIfDue() {
  // The clock is read at every eighth write, not at each: an echoed line is
  // two of them, and what waits is written before any read that may wait.
  if ((++WritesSinceClock & 7) != 0) return;
  if (Out.Size() > 0 && Clock::now() - LastFlush >= FlushInterval) WriteOut();
}

std::uint16_t TerminalConsole::HandleScreenSignals() {
  if (Break.Due()) StopForBreak();
  std::uint16_t changed = 0;
  bool restored = TakeTerminalRestored();
  if (Tty.TakeBroughtForward() || restored) {
    // Back after Ctrl-Z, or brought from the background to the foreground:
    // the keyboard mode and the colour are taken again; the shell wrote on
    // the screen meanwhile, so the position is asked anew.
    Tty.Foreground();
    if (Colour && CurrentColour >= 0) PutColour(PaletteSgr[CurrentColour]);
    ColumnKnown = RowKnown = WrapDue = false;
    changed = ScreenContinuedKey;
  }
  if (TakeWindowChanged()) {
    FollowWindowSize();
    changed = ScreenResizedKey;
  }
  return changed;
}

std::uint16_t TerminalConsole::FollowNewWindowSize() {
  FollowWindowSize();
  return ScreenResizedKey;
}

void TerminalConsole::StopForBreak() {
  WrapIfDue();
  // While a definition is typed the terminal has its own line mode, and it
  // has shown the Ctrl-C as ^C already.
  if (!Tty.GivenWay() || !Tty.EchoesBreak()) Put("^C");
  LineEnd();
  WriteOut();
  throw RunStop{BreakStatus};
}

void TerminalConsole::FollowWindowSize() {
  winsize size{};
  if (ioctl(OutFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    Columns = size.ws_col;
    Rows = size.ws_row;
  }
  // The terminal may have moved the cursor while it resized; one in column 1
  // stays there, so the line after a line end is still laid out for the new
  // width from its first character.
  ColumnKnown = ColumnKnown && Column == 1 && !WrapDue;
  RowKnown = WrapDue = false;
}

void TerminalConsole::Down() {
  if (RowKnown && Row < Rows) ++Row;
}

void TerminalConsole::LineEnd() {
  Put("\r\n");
  Column = 1;
  ColumnKnown = true;
  Down();
}

void TerminalConsole::WrapIfDue() {
  if (!WrapDue) return;
  WrapDue = false;
  LineEnd();
}

void TerminalConsole::Control(char c) {
  Put(c);
  if (c == Bs && Column > 1) --Column;
  if (c == Cr) {
    Column = 1;
    ColumnKnown = true;
  }
}

void TerminalConsole::PutCharacter(std::string_view shown, int width) {
  WrapIfDue();
  if (width == 2 && ColumnKnown && Column == Columns) {
    // A character of two cells does not fit in the last column: a blank
    // fills it, and the character goes to the next row.
    PutCharacter(" ", 1);
    WrapIfDue();
  }
  Put(shown);
  if (ColumnKnown && (Column += width) > Columns) {
    Column = Columns;
    WrapDue = true;
  }
}

std::size_t TerminalConsole::PutPlainRun(std::string_view text) {
  // The run's end is looked for sixteen characters a step as far as the
  // text has them, then one at a time.
  std::size_t run = 1;
  for (; run + 16 <= text.size(); run += 16) {
    if (unsigned ends = UnprintableBits(LoadSixteen(text.data() + run)); ends != 0) {
      run += static_cast<std::size_t>(std::countr_zero(ends));
      break;
    }
  }
  while (run < text.size() && text[run] >= 32 && text[run] < 127) ++run;
  // As much of the run as the row holds goes in one piece.
  for (std::string_view rest = text.substr(0, run); !rest.empty();) {
    WrapIfDue();
    std::size_t fits = rest.size();
    if (ColumnKnown) fits = std::min(fits, static_cast<std::size_t>(Columns - Column + 1));
    Put(rest.substr(0, fits));
    rest.remove_prefix(fits);
    if (ColumnKnown && (Column += static_cast<int>(fits)) > Columns) {
      Column = Columns;
      WrapDue = true;
    }
  }
  return run;
}

std::size_t TerminalConsole::ShowCharacter(std::string_view text, bool asUtf8) {
  auto byte = static_cast<unsigned char>(text[0]);
  if (Characters != CharacterSet::Utf8) {
    char shown = ShownAsciiByte(byte);
    PutCharacter(std::string_view(&shown, 1), 1);
    return 1;
  }
  ShownCharacter shown = NextShownCharacter(text, asUtf8);
  int width = CellsOf(shown.CodePoint);
  if (width == 0) {
    PutCharacter("?", 1);
  } else if (shown.Length > 1) {
    PutCharacter(text.substr(0, shown.Length), width);  // UTF-8 as it came
  } else {
    char bytes[4];
    PutCharacter(std::string_view(bytes, EncodeUtf8(shown.CodePoint, bytes)), width);
  }
  return shown.Length;
}

void TerminalConsole::ShowControl(unsigned char byte) {
  if (Characters != CharacterSet::Utf8) {
    PutCharacter("?", 1);
    return;
  }
  char bytes[4];
  char32_t symbol = ControlSymbol(byte);
  PutCharacter(std::string_view(bytes, EncodeUtf8(symbol, bytes)), CellsOf(symbol) == 2 ? 2 : 1);
}

void TerminalConsole::WriteText(std::string_view text) {
  Write(text, false);
}

void TerminalConsole::WriteOutsideText(std::string_view text) {
  Write(text, true);
}

void TerminalConsole::Write(std::string_view text, bool outside) {
  HandleSignals();
  // The text is shown as UTF-8 or as code page 437 as a whole, which is
  // looked for at its first character that is not plain.
  const std::string_view whole = text;
  bool asUtf8 = false;
  bool looked = false;
  while (!text.empty()) {
    auto byte = static_cast<unsigned char>(text[0]);
    if (byte >= 32 && byte < 127) {
      text.remove_prefix(PutPlainRun(text));
      continue;
    }
    if (!IsScreenControl(byte)) {
      if (!looked) asUtf8 = ShownAsUtf8(whole);
      looked = true;
      text.remove_prefix(ShowCharacter(text, asUtf8));
      continue;
    }
    if (outside) {
      ShowControl(byte);
      text.remove_prefix(1);
      continue;
    }
    WrapIfDue();
    if (byte == Lf) {
      Put(RowDown);
      Down();
    } else {
      Control(text[0]);
    }
    text.remove_prefix(1);
  }
  FlushIfDue();
}

void TerminalConsole::EndEchoedLine(const char* line, std::size_t length) {
  // A signal that writes (the colour taken again) would write over the line.
  if (ScreenSignalWaiting()) [[unlikely]] {
    EndLineAside(line, length);
    return;
  }
  if (TakeWindowChanged()) [[unlikely]]
    FollowWindowSize();
  // The line stays in place when it is shown as its bytes and leaves the
  // cursor before the last column: the line end is then CR LF alone.
  bool fits = !WrapDue && (!ColumnKnown || static_cast<std::size_t>(Columns - Column) >= length);
  if (!fits || HoldsUnprintable(line, length)) {
    EndLineAside(line, length);
    return;
  }
  Out.EndLine(length, "\r\n");
  Column = 1;
  ColumnKnown = true;
  Down();
  FlushIfDue();
}

LineText TerminalConsole::StartScreenLine() {
  return Out.StartLine(ToTerminal{*this});
}

void TerminalConsole::EndLineAside(const char* line, std::size_t length) {
  char aside[MaxLineLength];
  std::size_t kept = std::min(length, sizeof(aside));
  std::copy_n(line, kept, aside);
  WriteOutsideText(std::string_view(aside, kept));
  WriteLineEnd();
}

void TerminalConsole::WriteLineEnd() {
  HandleSignals();
  WrapIfDue();
  LineEnd();
  FlushIfDue();
}

void TerminalConsole::AskPositionIfUnknown() {
  WrapIfDue();
  if (ColumnKnown && RowKnown) return;
  int row = 0;
  int column = 0;
  if (!Tty.Present()) QueryUnanswered = true;  // no answer could be read
  // The terminal answers a query as typed input: a run in the background
  // would hand the answer to the shell, a typed definition would read it.
  bool answered = false;
  if (!QueryUnanswered && Tty.Foreground()) {
    Put(AskPosition);
    WriteOut();
    answered = Tty.AwaitPosition(row, column, PositionWait);
    QueryUnanswered = !answered;
  }
  if (!answered) {
    // No answer: track from here, as if the cursor stood on the last row.
    if (!ColumnKnown) Column = 1;
    if (!RowKnown) Row = Rows;
  } else {
    Row = row < 1 ? 1 : row > Rows ? Rows : row;
    Column = column < 1 ? 1 : column > Columns ? Columns : column;
  }
  ColumnKnown = RowKnown = true;
}

int TerminalConsole::CursorColumn() {
  HandleSignals();
  AskPositionIfUnknown();
  return Column;
}

int TerminalConsole::CursorRow() {
  HandleSignals();
  AskPositionIfUnknown();
  return Row;
}

void TerminalConsole::MoveCursor(int column, int row) {
  HandleSignals();
  if (column < 1 || column > Columns || row < 1 || row > Rows) return;
  // ESC [ row ; column H
  Put("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  Column = column;
  Row = row;
  ColumnKnown = RowKnown = true;
  WrapDue = false;
  FlushIfDue();
}

void TerminalConsole::ClearToEndOfRow() {
  HandleSignals();
  WrapIfDue();
  Put(EraseToEnd);
  FlushIfDue();
}

void TerminalConsole::SetColour(int index) {
  HandleSignals();
  index &= 15;
  if (!Colour || index == CurrentColour) return;
  CurrentColour = index;
  PutColour(PaletteSgr[index]);
  FlushIfDue();
}

std::uint16_t TerminalConsole::ReadKeyCode() {
  // A new window size is followed at the next write, the first that it
  // changes.
  if (ScreenSignalWaiting()) [[unlikely]]
    HandleScreenSignals();
  if (--PollsBeforeClock > 0 && !Tty.KeyDecoded()) [[likely]]
    return 0;
  return PollAtClock();
}

[[gnu::noinline]] std::uint16_t TerminalConsole::PollAtClock() {
  if (PollsBeforeClock > 0) return Tty.TakeDecodedKey();
  // One reading of the clock serves the flush and the poll.
  Clock::time_point now = Clock::now();
  if (Out.Size() > 0 && now - LastFlush >= FlushInterval) {
    WriteOut();
    now = Clock::now();
  }
  PollsBeforeClock = PollsPerClock;
  return Tty.PollKeyAt(now);
}

std::uint16_t TerminalConsole::AwaitKey() {
  for (;;) {
    std::uint16_t key = HeldKey != 0 ? HeldKey : Tty.WaitKey();
    HeldKey = 0;
    std::uint16_t changed = HandleSignals();
    if (changed != 0) {
      // The screen is drawn again first; the key follows.
      HeldKey = key;
      return changed;
    }
    if (key != 0) return key;
    if (Tty.HungUp()) return EnterKey;  // the line ends with the terminal
  }
}

std::size_t TerminalConsole::ReadTyped(char* into, std::size_t capacity, Prompt* prompt) {
  HandleSignals();
  if (!Tty.Present() || Tty.GivenWay()) {
    // No keyboard to type on: the line comes from standard input.
    return ReadStreamLine(*this, Lines, into, capacity);
  }
  return EditLine(
      *this, [this] { return AwaitKey(); }, into, capacity, prompt);
}

std::size_t TerminalConsole::ReadPromptLine(char* into, std::size_t capacity, Prompt& prompt) {
  return ReadTyped(into, capacity, &prompt);
}

std::size_t TerminalConsole::ReadLine(char* into, std::size_t capacity) {
  return ReadTyped(into, capacity, nullptr);
}

bool TerminalConsole::ReadingStandardInput() {
  return Tty.GiveWayToTypedInput();
}
