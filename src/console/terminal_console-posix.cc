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
// Besides them only CR LF (the line end), BEL, BS and CR of a text, and the
// text's own characters, control bytes shown as ordinary ones.
#include "console/terminal_console-posix.h"

#include <sys/ioctl.h>

#include <string>

#include "console/line_editor.h"
#include "console/terminal_state-posix.h"
#include "system/fd_io-posix.h"
#include "system/signals.h"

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

// A byte of UTF-8 that continues a character takes no cell of its own.
bool Continues(unsigned char c) {
  return c >= 0x80 && c <= 0xBF;
}

std::string Number(int n) {
  return std::to_string(n);
}

}  // namespace

TerminalConsole::TerminalConsole(int outFd, TtyKeyboard& keys, ByteSink& lines, bool colour)
    : OutFd(outFd), Tty(keys), Lines(lines), Colour(colour), LastFlush(Clock::now()) {
  Tty.BeforeWait = [this] { Flush(); };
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
  // A closed screen stops nothing: the rest is dropped.
  WriteAll(Screen.OutFd, data, size, WhenBusy::Wait);
}

void TerminalConsole::Flush() {
  LastFlush = Clock::now();
  Out.Empty(ToTerminal{*this});
}

void TerminalConsole::PutColour(int sgr) {
  Put("\x1b[" + Number(sgr) + "m");
}

void TerminalConsole::FlushIfDue() {
  if (Out.Size() > 0 && Clock::now() - LastFlush >= FlushInterval) Flush();
}

void TerminalConsole::HandleSignals() {
  if (Break.Due()) StopForBreak();
  if (TakeTerminalRestored()) {
    // Back after Ctrl-Z: the keyboard mode and the colour are taken again;
    // the shell wrote on the screen meanwhile, so the position is asked anew.
    Tty.Foreground();
    if (Colour && CurrentColour >= 0) PutColour(PaletteSgr[CurrentColour]);
    ColumnKnown = RowKnown = WrapDue = false;
  }
  if (TakeWindowChanged()) FollowWindowSize();
}

void TerminalConsole::StopForBreak() {
  WrapIfDue();
  Put("^C");
  LineEnd();
  Flush();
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

void TerminalConsole::WriteText(std::string_view text) {
  HandleSignals();
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (Continues(byte)) {
      Put(c);
      continue;
    }
    WrapIfDue();
    switch (c) {
      case Bel:
        Put(c);
        break;
      case Bs:
        Put(c);
        if (Column > 1) --Column;
        break;
      case Lf:
        Put(RowDown);
        Down();
        break;
      case Cr:
        Put(c);
        Column = 1;
        ColumnKnown = true;
        break;
      default:
        // Any other control byte is one cell of its own, so that no text
        // can move the cursor off its line or change the terminal's state.
        if (byte < 32 || byte == 127) c = c == '\t' ? ' ' : '?';
        Put(c);
        if (ColumnKnown && ++Column > Columns) {
          Column = Columns;
          WrapDue = true;
        }
    }
  }
  FlushIfDue();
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
  if (!QueryUnanswered) {
    Put(AskPosition);
    Flush();
    QueryUnanswered = !Tty.AwaitPosition(row, column, PositionWait);
  }
  if (QueryUnanswered) {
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
  Put("\x1b[" + Number(row) + ";" + Number(column) + "H");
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
  HandleSignals();
  FlushIfDue();
  return Tty.PollKey();
}

std::size_t TerminalConsole::ReadLine(char* into, std::size_t capacity) {
  HandleSignals();
  if (!Tty.Present()) {
    // No keyboard to type on: the line comes from standard input.
    return ReadStreamLine(*this, Lines, into, capacity);
  }
  auto next = [this]() -> std::uint16_t {
    std::uint16_t key = Tty.WaitKey();
    HandleSignals();
    return key == 0 ? EnterKey : key;
  };
  return EditLine(*this, next, into, capacity);
}
