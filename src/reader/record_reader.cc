// SPDX-License-Identifier: MIT
#include "reader/record_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "reader/diagnostics.h"
#include "system/io_failure.h"
#include "text/eight_chars.h"
#include "text/text_ops.h"

namespace {

// Reads the next block into the empty buffer; false at the end of the data.
// Apart from Fill, which every line passes and which is put in place where
// it is called.
[[gnu::noinline]] bool Refill(DefinitionFile& file, IoSite site) {
  if (file.Exhausted || !file.Open) return false;
  std::size_t got = 0;
  if (file.Screen != nullptr) file.Screen->Flush();
  int error = file.Disk->Read(file.Handle, file.Buffer, sizeof(file.Buffer), got);
  if (error != 0) throw IoFailure{ReadFault, site, error};
  file.Pos = 0;
  file.Filled = got;
  if (got == 0) file.Exhausted = true;
  return got > 0;
}

// Makes sure a character is waiting in the buffer; false at the end of the data.
inline bool Fill(DefinitionFile& file, IoSite site) {
  if (file.Pos < file.Filled) [[likely]]
    return true;
  return Refill(file, site);
}

// The next character without taking it; -1 when nothing more can be read.
inline int Peek(DefinitionFile& file, IoSite site) {
  if (!Fill(file, site)) return -1;
  char c = file.Buffer[file.Pos];
  if (c == CtrlZ) [[unlikely]] {
    // A Ctrl-Z ends the file wherever it stands: nothing after it is read.
    file.Exhausted = true;
    file.Pos = file.Filled = 0;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

// A character that a line's ordinary characters stop at.
bool EndsRun(char c) {
  return c == '\r' || c == '\n' || c == CtrlZ;
}

// The first character from `start` on that a line stops at, or `filled`.
// The characters are taken eight at a time: those without a control
// character are passed at once, and in the others the marks of the three
// stops give the first of them without a look at each character (a tab,
// say, is a control character that does not stop the line). The last few
// characters of the buffer are looked at one by one.
const char* RunEnd(const char* start, const char* filled) {
  while (filled - start >= 8) {
    std::uint64_t chars = EightChars(start);
    if (AnyControl(chars)) {
      std::uint64_t stops = MarksOf(chars, '\r') | MarksOf(chars, '\n') | MarksOf(chars, CtrlZ);
      if (stops != 0) return start + std::countr_zero(BitsOf(stops));
    }
    start += 8;
  }
  return std::find_if(start, filled, EndsRun);
}

// Reads the characters of the next line into `line` and counts it, without
// the end-of-file test.
void ReadLineText(ReaderState& reader, Str255& line) {
  DefinitionFile& file = reader.File;
  line.Clear();
  // The characters up to the line end, a Ctrl-Z or the end of the buffer are
  // taken in one piece; a line that goes on past the buffer is taken on after
  // the next read. Past 255 characters the rest of the line is skipped up to
  // its line end.
  while (Fill(file, IoSite::ReadLine)) {
    const char* start = file.Buffer + file.Pos;
    const char* filled = file.Buffer + file.Filled;
    const char* end = RunEnd(start, filled);
    line.Append(std::string_view(start, end - start));
    file.Pos = end - file.Buffer;
    if (end == filled) continue;
    // A Ctrl-Z is left for the end-of-file test below.
    if (*end == CtrlZ) break;
    ++file.Pos;
    if (*end == '\r' && Peek(file, IoSite::ReadLine) == '\n') ++file.Pos;
    break;
  }
  ++reader.LineNumber;
  reader.LineNumberText.Increment();
}

// Echoes a line read: its number right-aligned in 4 columns (wider numbers
// take the room they need), `mark`, the line itself and a line end, built
// where the screen keeps it. Put in place where it is called, so the mark's
// length is known there and the mark goes in as a few moves.
[[gnu::always_inline]] inline void EchoLine(Console& screen, const DecimalCounter& number,
                                            std::string_view mark, std::string_view line) {
  LineText echo = screen.StartLine();
  number.AppendTo(echo, 4);
  echo.Append(mark);
  echo.Append(line);
  screen.EndLine(echo);
}

// The end-of-file test made after each line read.
void TestEnd(ReaderState& reader) {
  reader.AtEnd = Peek(reader.File, IoSite::EndOfFileTest) < 0;
}

// Reads the next line into `line`, drops its trailing blanks and echoes it
// after `mark`: what happens to every line read, flushed or not. The echo
// goes before the end-of-file test, which waits for the next line of a
// definition typed at the terminal: the line entered is echoed at once.
// Put in place where it is called, as EchoLine is: left to the compiler,
// the two stayed functions of their own, and the mark of every line went in
// as a library copy.
[[gnu::always_inline]] inline void ReadEchoedLine(ReaderState& reader, Console& screen,
                                                  std::string_view mark, Str255& line) {
  ReadLineText(reader, line);
  line.Truncate(TrimRight(line).size());
  EchoLine(screen, reader.LineNumberText, mark, line);
  TestEnd(reader);
}

// The keyboard is polled by the clock between the lines that yield no
// record, as the main loop polls between records; an Esc seen here ends the
// reading, and the run stops at the main loop's next turn.
bool EscapeWhileReading(ReaderState& reader, Console& screen) {
  if (!reader.EscapeSeen && EscapePressed(screen)) reader.EscapeSeen = true;
  return reader.EscapeSeen;
}

}  // namespace

void ReadDefLine(ReaderState& reader, Str255& line) {
  ReadLineText(reader, line);
  TestEnd(reader);
}

void SkipToEnd(ReaderState& reader, Console& screen) {
  Str255 line;
  for (;;) {
    ReadEchoedLine(reader, screen, " SKIPPING  --->  ", line);
    if (reader.AtEnd) return;
    std::string_view head = line.View().substr(0, 4);
    if (EqualUpper(head, "~END") || EqualUpper(head, "~EOF")) return;
    if (EscapeWhileReading(reader, screen)) return;
  }
}

void NextRecord(ReaderState& reader, WordList& words, Console& screen) {
  for (bool first = true;; first = false) {
    reader.CommandFound = false;
    reader.CommandWord.Clear();
    reader.Params.Clear();
    reader.CurrentLine.Clear();
    if (reader.AtEnd) return;
    // The caller has just polled before the first line.
    if (!first && EscapeWhileReading(reader, screen)) return;

    Str255& line = reader.CurrentLine;
    ReadEchoedLine(reader, screen, " ", line);

    if (!line.Empty() && line[0] == '*') line.Clear();

    if (!line.Empty() && line[0] == '~') {
      SplitWords(words, UpperStr(line.View().substr(1)));
      bool known = false;
      if (words.WordCount >= 1) {
        for (std::string_view keyword : CommandTable) known = known || words(1) == keyword;
      }
      if (known) {
        reader.CommandFound = true;
        reader.CommandWord = words(1);
        std::uint8_t blank = ScanFor(line, 2, ' ');
        std::uint8_t start = blank == 0 ? 0 : ScanPast(line, blank, ' ');
        if (start != 0) reader.Params = line.View().substr(start - 1);
      } else {
        WriteInvalidCommand(screen);
        LogInvalidCommand(reader.Faults, reader.LineNumber);
        SkipToEnd(reader, screen);
      }
    } else {
      reader.Params = line;
    }

    if (reader.AtEnd || reader.CommandFound || !reader.Params.Empty()) return;
  }
}
