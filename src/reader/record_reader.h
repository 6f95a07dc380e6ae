// SPDX-License-Identifier: MIT
// Turns the definition file into records: every line is counted and echoed,
// comments and blank lines are dropped, tilde commands are recognised, and an
// unrecognised command flushes the rest of the table.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "reader/reader_state.h"
#include "text/sixty_four_chars.h"
#include "text/word_splitter.h"

// Polls the keyboard once; true when Esc has been seen, now or before.
inline bool PollEscape(ReaderState& reader, Console& screen) {
  if (EscapePressed(screen)) reader.EscapeSeen = true;
  return reader.EscapeSeen;
}

// The end-of-file test of the line read last: true when nothing more can be
// read (its line end has been consumed and nothing follows, or the next
// character is a Ctrl-Z); false before the first line. Made where it is
// asked, not after each line read: where the characters already read do
// not answer it, it reads on (TestEnd), and so waits for the next line of a
// definition typed at the terminal.
bool TestEnd(ReaderState& reader);
inline bool AtEnd(ReaderState& reader) {
  const DefinitionFile& file = reader.File;
  if (file.Pos < file.Filled && file.Buffer[file.Pos] != CtrlZ) [[likely]]
    return false;
  return TestEnd(reader);
}

// The usual definition line as it stands in the read buffer: ended by a CR
// or an LF within the first LineBlock characters from the read position,
// with no other control character before its end. The field block takes
// such a line where it stands (PeekBufferedLine, then TakeBufferedLine), as
// NextRecord does a command line, instead of through the copies of the line
// that NextRecord makes of any other.
constexpr std::size_t LineBlock = 64;
// A data record, a line that NextRecord reads past (a comment or a blank
// line), or a tilde line.
enum class LineKind : std::uint8_t { Data, Skipped, Command };
struct BufferedLine {
  // Its first character, in the read buffer: LineBlock characters from
  // there are the reader's to read (a read leaves them after what it read).
  const char* Text = nullptr;
  // Its length without the trailing blanks, and a bit for each of those
  // characters that is not a blank.
  std::size_t Length = 0;
  std::uint64_t Marks = 0;
  // The place of its line end from Text.
  std::size_t End = 0;
  LineKind Kind = LineKind::Data;
};

// Looks at the next line without taking it: true, with `line` set, when it
// is a buffered line as above.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
inline bool PeekBufferedLine(const ReaderState& reader, BufferedLine& line) {
  const DefinitionFile& file = reader.File;
  if (file.Pos >= file.Filled) return false;
  const char* text = file.Buffer + file.Pos;
  // The zeroed characters after what was read count as control characters,
  // so a line that goes on past the buffer stops at the first of them,
  // which is no line end of its own.
  // Most lines end within their first 32 characters: the last 32 are
  // looked at only for a line that goes on past them.
  std::uint64_t controls = ControlBits32(text);
  const bool pastHalf = controls == 0;
  if (pastHalf) controls = ControlBits32(text + 32) << 32;
  if (controls == 0) return false;
  auto end = static_cast<std::size_t>(std::countr_zero(controls));
  if (end >= file.Filled - file.Pos || (text[end] != '\r' && text[end] != '\n')) return false;
  std::uint64_t inLine = (std::uint64_t{1} << end) - 1;
  std::uint64_t blanks = EqualBits32(text, ' ');
  if (pastHalf) blanks |= EqualBits32(text + 32, ' ') << 32;
  blanks &= inLine;
  std::uint64_t marks = inLine & ~blanks;
  line.Text = text;
  line.Length = LineBlock - static_cast<std::size_t>(std::countl_zero(marks));
  line.Marks = marks;
  line.End = end;
  bool skipped = marks == 0 || text[0] == '*';
  line.Kind = text[0] == '~' ? LineKind::Command : skipped ? LineKind::Skipped : LineKind::Data;
  return true;
}

// Moves past the line end at the read position, a CR or an LF. A CR that
// ends what has been read leaves the look for its LF to the next read,
// which only the next line needs.
inline void PassLineEnd(DefinitionFile& file) {
  char end = file.Buffer[file.Pos++];
  if (end != '\r') return;
  if (file.Pos == file.Filled) {
    file.LfMayFollow = true;
  } else if (file.Buffer[file.Pos] == '\n') {
    ++file.Pos;
  }
}

// The echo of a line read begins with its number right-aligned in 4
// columns (wider numbers take the room they need) and `mark`; the line
// itself and a line end follow. It is built where the screen keeps it.
[[gnu::always_inline]] inline LineText StartEcho(Console& screen, const DecimalCounter& number,
                                                 std::string_view mark) {
  LineText echo = screen.StartLine();
  number.AppendTo(echo, 4);
  echo.Append(mark);
  return echo;
}

// Takes the line just peeked as NextRecord reads it: counts it, echoes it
// and moves past its line end. The record left is a data record whose text
// is not kept (CurrentLine and Params are empty).
[[gnu::always_inline]] inline void TakeBufferedLine(ReaderState& reader, const BufferedLine& line,
                                                    Console& screen) {
  reader.CommandFound = Command::None;
  reader.CommandWord.Clear();
  reader.Params.Clear();
  reader.CurrentLine.Clear();
  reader.File.Pos += line.End;
  PassLineEnd(reader.File);
  reader.LineNumber.Increment();
  if (!screen.ShowsLines()) return;
  // The line goes in as the whole block it stands in: the room after a
  // line built in place holds a block of LineText::Slack characters.
  static_assert(LineBlock <= LineText::Slack);
  LineText echo = StartEcho(screen, reader.LineNumber, " ");
  std::memcpy(echo.End(), line.Text, LineBlock);
  echo.Grow(line.Length);
  screen.EndPlainLine(echo);
}

// Reads lines until it has a record, the file ends or a ~EOF line is read
// (EofRead); nothing is read once a ~EOF line has been.
void NextRecord(ReaderState& reader, WordList& words, Console& screen);

// Reads and echoes lines up to and including the next that begins with ~END
// or ~EOF in any case, or to the end of the file; a ~EOF line sets EofRead.
// Always reads one line, unless a ~EOF line has been read already.
void SkipToEnd(ReaderState& reader, Console& screen);
