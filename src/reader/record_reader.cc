// SPDX-License-Identifier: MIT
#include "reader/record_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "reader/diagnostics.h"
#include "reader/table_header.h"
#include "system/io_failure.h"
#include "text/eight_chars.h"
#include "text/sixty_four_chars.h"
#include "text/text_ops.h"

namespace {

// The line read looks at the characters in blocks of LineBlock from where
// the line begins, wherever it stands in the buffer: a read leaves the last
// LoadSlack characters of the buffer free for the rest of such a block, and
// clears those after what it read, so that every character looked at is set.
constexpr std::size_t LoadSlack = LineBlock;
static_assert(Utf8RoomFor(WideRoom) <= sizeof(DefinitionFile::Buffer) - LoadSlack);

// Reads the next block into the empty buffer; false at the end of the data.
// An LF that begins it, after a line that ended with a CR at the end of the
// block before (`LfMayFollow`), is that line's end.
bool Refill(DefinitionFile& file, IoSite site) {
  for (;;) {
    if (file.Exhausted || !file.Open) return false;
    std::size_t got = 0;
    if (file.Screen != nullptr) file.Screen->Flush();
    int error = ReadDefinitionBlock(file, file.Buffer, sizeof(file.Buffer) - LoadSlack, got);
    if (error != 0) throw IoFailure{ReadFault, site, error};
    std::memset(file.Buffer + got, 0, LoadSlack);
    file.Pos = file.LfMayFollow && got > 0 && file.Buffer[0] == '\n' ? 1 : 0;
    file.LfMayFollow = false;
    file.Filled = got;
    if (got == 0) file.Exhausted = true;
    if (got == 0 || file.Pos < got) return got > 0;
  }
}

// Makes sure a character is waiting in the buffer; false at the end of the data.
inline bool Fill(DefinitionFile& file, IoSite site) {
  if (file.Pos < file.Filled) return true;
  return Refill(file, site);
}

// The next character without taking it; -1 when nothing more can be read.
inline int Peek(DefinitionFile& file, IoSite site) {
  if (!Fill(file, site)) return -1;
  char c = file.Buffer[file.Pos];
  if (c == CtrlZ) {
    // A Ctrl-Z ends the file wherever it stands: nothing after it is read.
    file.Exhausted = true;
    file.Pos = file.Filled = 0;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

// Sets `noted` to the number of the line just read: a line cut, or one that
// may hold a control character, for the check of a table's text. Kept out
// of the line read, which every line passes.
[[gnu::cold, gnu::noinline]] void NoteLine(DecimalCounter::Places& noted,
                                           const DecimalCounter& number) {
  noted = number.LastPlaces();
}

// The line being read is cut at 255 characters (before it is counted).
[[gnu::cold, gnu::noinline]] void NoteCut(ReaderState& reader) {
  DecimalCounter next = reader.LineNumber;
  next.Increment();
  reader.CutLine = next.LastPlaces();
}

// A character that a line's ordinary characters stop at.
bool EndsRun(char c) {
  return c == '\r' || c == '\n' || c == CtrlZ;
}

// Where a line stops in the LineBlock characters from `p`: the place of the
// first CR, LF or Ctrl-Z (LineBlock when there is none), and whether no
// other control character stands before it.
struct LineStop {
  std::size_t At;
  bool Plain;
};

// The first control character is nearly always the line end; only after
// another one (a tab, say) are the three stops looked for apart.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
[[gnu::always_inline]] inline LineStop StopIn(const char* p) {
  std::uint64_t controls = ControlBits64(p);
  auto first = static_cast<std::size_t>(std::countr_zero(controls));
  if (controls == 0 || EndsRun(p[first])) return {first, true};
  std::uint64_t stops = EqualBits64(p, '\r') | EqualBits64(p, '\n') | EqualBits64(p, CtrlZ);
  return {static_cast<std::size_t>(std::countr_zero(stops)), false};
}

// Reads the characters of the next line into `line` and counts it, without
// the end-of-file test; true when the line holds no control character
// (false may also stand for one that a step past its end held, or a step
// past the buffer's).
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
inline bool ReadLineText(ReaderState& reader, Str255& line) {
  DefinitionFile& file = reader.File;
  line.Clear();
  bool plain = true;
  // The line is taken a block of 64 characters at a time, in one step
  // whatever its length up to there: almost every line ends in its first
  // block. The block is copied whole into the line's room, which then keeps
  // the characters before the first stop, or those up to the end of the
  // buffer; a line that goes on past the buffer is taken on after the next
  // read. Past 255 characters the rest of the line is skipped up to its
  // line end.
  while (Fill(file, IoSite::ReadLine)) {
    const char* start = file.Buffer + file.Pos;
    std::size_t filled = file.Filled - file.Pos;
    LineStop stop = StopIn(start);
    std::size_t at = stop.At;
    plain = plain && stop.Plain;
    std::size_t take = std::min(at, filled);
    // Whole blocks go in while they fit below the capacity; the block that
    // reaches it takes the path that knows when the line is cut.
    if (line.FreeRoom() > LineBlock) {
      std::memcpy(line.End(), start, LineBlock);
      line.Grow(take);
    } else {
      // The only place a line is cut: noted for the check of the table's text.
      if (line.Length() + take > line.MaxLength) NoteCut(reader);
      line.Append(std::string_view(start, take));
    }
    file.Pos += take;
    if (at == LineBlock || at >= filled) continue;
    // A Ctrl-Z is left for the end-of-file test.
    if (start[at] != CtrlZ) PassLineEnd(file);
    break;
  }
  reader.LineNumber.Increment();
  return plain;
}

// Echoes a line read (StartEcho); `plain`: the line holds no control
// character, and the number and the mark hold none.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
inline void EchoLine(Console& screen, const DecimalCounter& number, std::string_view mark,
                     const Str255& line, bool plain, DecimalCounter::Places& controlLine) {
  // A screen that shows nothing is given no echo to throw away; the keyboard
  // poll between records still sees a Ctrl-C.
  if (!screen.ShowsLines()) [[unlikely]] {
    if (!plain) NoteLine(controlLine, number);
    return;
  }
  LineText echo = StartEcho(screen, number, mark);
  // The line goes in as whole blocks of its room, when the echo's room after
  // the mark holds them (it always does: a screen's line has room for 320
  // characters).
  if (echo.Free() >= Str255::RoomSize) {
    line.CopyBlocksTo(echo.End());
    echo.Grow(line.Length());
  } else {
    echo.Append(line);
  }
  if (plain) {
    screen.EndPlainLine(echo);
  } else {
    screen.EndLine(echo);
    NoteLine(controlLine, number);
  }
}

// Reads the next line into `line`, drops its trailing blanks and echoes it
// after `mark`: what happens to every line read, flushed or not. The end of
// the file is only looked for in what has been read: the next line is read
// when it is needed, not to answer the end-of-file test (AtEnd).
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
[[gnu::always_inline]] inline void ReadEchoedLine(ReaderState& reader, Console& screen,
                                                  std::string_view mark, Str255& line) {
  bool plain = ReadLineText(reader, line);
  TrimRight(line);
  EchoLine(screen, reader.LineNumber, mark, line, plain, reader.ControlLine);
}

// The keyboard is polled by the clock between the lines that yield no
// record, as the main loop polls between records; an Esc seen here ends the
// reading, and the run stops at the main loop's next turn.
bool EscapeWhileReading(ReaderState& reader, Console& screen) {
  return reader.EscapeSeen || PollEscape(reader, screen);
}

// The seven keywords of the definition language and the commands they name:
// the one place where a line's text is compared with a command. `EndsFlush`:
// a flush stops at a line that begins with the tilde and the keyword.
struct Keyword {
  std::string_view Word;
  Command Meaning;
  bool EndsFlush = false;
};
constexpr Keyword CommandTable[] = {
    {"NAME", Command::Name},     {"SAVEALL", Command::SaveAll}, {"FIELDS", Command::Fields},
    {"END", Command::End, true}, {"EOF", Command::Eof, true},   {"INDEX", Command::Index},
    {"LEVEL", Command::Level},
};

// The command a word in capitals names exactly; None for any other word.
[[gnu::always_inline]] inline Command CommandNamed(std::string_view word) {
  for (const Keyword& keyword : CommandTable) {
    if (word == keyword.Word) return keyword.Meaning;
  }
  return Command::None;
}

// The command a flushed line stops the flush at: END or EOF when the line
// begins with a tilde and the keyword in any letter case (only the first
// characters count: ~ENDING stops it, "~ END" does not); None otherwise.
Command FlushStopAt(std::string_view line) {
  if (line.empty() || line[0] != '~') return Command::None;
  for (const Keyword& keyword : CommandTable) {
    if (keyword.EndsFlush && EqualUpper(line.substr(1, keyword.Word.size()), keyword.Word)) {
      return keyword.Meaning;
    }
  }
  return Command::None;
}

// The command of a tilde line, None for an unknown one, and where its
// parameter text starts (`paramsAt`, npos for none): `words` are those of
// the line upper-cased, after the tilde. Made part of each caller: the
// record reader's is on every command line's way.
[[gnu::always_inline]] inline Command ReadCommand(WordList& words, const Str255& line,
                                                  std::size_t& paramsAt) {
  SplitCommandWords(words, line);
  Command command = words.WordCount >= 1 ? CommandNamed(words(1)) : Command::None;
  // The parameters start at the first non-blank after the first blank from
  // the line's second character on. Word 1, a command, is never cut, so when
  // it stands right after the tilde the first blank ends it and the
  // parameters are word 2; after a blank there, they start at word 1 itself.
  // The words' places count from the second character.
  std::size_t paramsWord = words.Start[0] == 0 ? 1 : 0;
  paramsAt = paramsWord < words.WordCount ? words.Start[paramsWord] + 1u : std::string_view::npos;
  return command;
}

// A tilde line: recognises its command and cuts its parameters, setting
// CommandFound, CommandWord and Params; false when the command is unknown.
bool TakeCommand(ReaderState& reader, WordList& words) {
  const Str255& line = reader.CurrentLine;
  std::size_t paramsAt;
  Command command = ReadCommand(words, line, paramsAt);
  if (command == Command::None) return false;
  reader.CommandFound = command;
  reader.CommandWord = words(1);
  if (paramsAt != std::string_view::npos) reader.Params = line.View().substr(paramsAt);
  return true;
}

// The longest keyword.
constexpr std::size_t MaxKeyword = [] {
  std::size_t longest = 0;
  for (const Keyword& keyword : CommandTable) longest = std::max(longest, keyword.Word.size());
  return longest;
}();
static_assert(MaxKeyword < 8);
static_assert([] {
  for (const Keyword& keyword : CommandTable) {
    for (char c : keyword.Word) {
      if (c < 'A' || c > 'Z') return false;
    }
  }
  return true;
}());

// The characters of a keyword of up to seven letters as one word, each with
// the bit of letter case set (CaseFolded), the rest of the word zero. For a
// word whose keyword is all letters this is exact: a character that folds
// to a small letter is that letter or its capital.
constexpr std::uint64_t FoldedKeyword(std::string_view word) {
  std::uint64_t folded = 0;
  for (std::size_t k = 0; k < word.size(); ++k) {
    folded |= std::uint64_t{static_cast<unsigned char>(word[k]) | 0x20u} << (8 * k);
  }
  return folded;
}
constexpr std::array<std::uint64_t, std::size(CommandTable)> FoldedKeywords = [] {
  std::array<std::uint64_t, std::size(CommandTable)> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = FoldedKeyword(CommandTable[i].Word);
  return words;
}();

// The keyword that the `length` characters (1 to MaxKeyword) at `text`
// name in any letter case, none when they name none: the characters as one
// folded word, compared with those of the keywords. A buffered line's
// characters are no control characters, so none of them folds to zero, and
// words of different lengths differ.
const Keyword* KeywordAt(const char* text, std::size_t length) {
  std::uint64_t mask = (std::uint64_t{1} << (8 * length)) - 1;
  std::uint64_t folded = CaseFolded(EightChars(text)) & mask;
  for (std::size_t i = 0; i < FoldedKeywords.size(); ++i) {
    if (FoldedKeywords[i] == folded) return &CommandTable[i];
  }
  return nullptr;
}

// What NextRecord took of the next line where it stands in the read buffer
// (PeekBufferedLine): a command, a line it reads past, or nothing.
enum class BufferedRecord : std::uint8_t { Left, Command, Skipped };

// A tilde line that stands whole in the read buffer and names a command
// right after its tilde is taken there, as TakeCommand takes it from the
// line read: its keyword in capitals, and its parameters from the word after
// it on; a comment or a blank line is read past there, as ReadEchoedLine
// reads it. Left, with nothing read, for any other line (an unknown command,
// a blank after the tilde, a data record), which the line read takes.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
BufferedRecord TakeBufferedRecordLine(ReaderState& reader, Console& screen) {
  BufferedLine line;
  if (!PeekBufferedLine(reader, line) || line.Kind == LineKind::Data) return BufferedRecord::Left;
  if (line.Kind == LineKind::Skipped) {
    TakeBufferedLine(reader, line, screen);
    return BufferedRecord::Skipped;
  }
  // The keyword: the characters after the tilde up to the first blank.
  std::uint64_t after = line.Marks >> 1;
  auto length = static_cast<std::size_t>(std::countr_zero(~after));
  if (length == 0 || length > MaxKeyword) return BufferedRecord::Left;
  const Keyword* keyword = KeywordAt(line.Text + 1, length);
  if (keyword == nullptr) return BufferedRecord::Left;
  TakeBufferedLine(reader, line, screen);
  reader.CommandFound = keyword->Meaning;
  reader.CommandWord = keyword->Word;
  std::uint64_t rest = after >> length;
  if (rest != 0) {
    std::size_t from = 1 + length + static_cast<std::size_t>(std::countr_zero(rest));
    reader.Params = std::string_view(line.Text + from, line.Length - from);
  }
  if (keyword->Meaning == Command::Eof) reader.EofRead = true;
  return BufferedRecord::Command;
}

// A line the flush skips, for the fault whose quiet line waits for it: a
// ~NAME line is a table lost. The reader's own records are not touched.
[[gnu::cold, gnu::noinline]] void NoteSkippedLine(ReaderState& reader, const Str255& line) {
  WordList words;
  std::size_t paramsAt;
  if (ReadCommand(words, line, paramsAt) == Command::Name) {
    std::string_view params =
        paramsAt == std::string_view::npos ? "" : line.View().substr(paramsAt);
    TableLost(reader.Report, TableNameOf(params), reader.LineNumber.Value(), false);
  }
}

}  // namespace

bool TestEnd(ReaderState& reader) {
  // Before the first line nothing has ended: an empty file still gives one
  // (empty) line.
  if (reader.LineNumber.Value() == 0) return false;
  return Peek(reader.File, IoSite::EndOfFileTest) < 0;
}

void SkipToEnd(ReaderState& reader, Console& screen) {
  if (reader.EofRead) return;
  Str255 line;
  for (;;) {
    ReadEchoedLine(reader, screen, " SKIPPING  --->  ", line);
    if (reader.Report.Skip.Open && !line.Empty() && line[0] == '~') NoteSkippedLine(reader, line);
    Command stop = FlushStopAt(line);
    if (stop == Command::Eof) reader.EofRead = true;
    if (stop != Command::None || AtEnd(reader)) return;
    if (EscapeWhileReading(reader, screen)) return;
  }
}

void NextRecord(ReaderState& reader, WordList& words, Console& screen) {
  for (bool firstLine = true;; firstLine = false) {
    reader.CommandFound = Command::None;
    reader.CommandWord.Clear();
    reader.Params.Clear();
    reader.CurrentLine.Clear();
    // Nothing is read after a ~EOF line; only a flush of this call or an
    // earlier one can have met it, as a ~EOF command ends the call.
    if (firstLine && reader.EofRead) return;
    if (AtEnd(reader)) return;
    // The caller has just polled before the first line.
    if (!firstLine && EscapeWhileReading(reader, screen)) return;
    BufferedRecord taken = TakeBufferedRecordLine(reader, screen);
    if (taken == BufferedRecord::Command) return;
    // A line read past gives no record: the next one is read.
    if (taken == BufferedRecord::Skipped) continue;

    Str255& line = reader.CurrentLine;
    ReadEchoedLine(reader, screen, " ", line);

    if (!line.Empty() && line[0] == '*') line.Clear();

    if (!line.Empty() && line[0] == '~') {
      if (TakeCommand(reader, words)) {
        if (reader.CommandFound == Command::Eof) reader.EofRead = true;
      } else {
        InvalidCommand(reader.Report, reader.LineNumber.Value());
        SkipToEnd(reader, screen);
        EndFlush(reader.Report);
        if (reader.EofRead) return;
      }
    } else {
      reader.Params = line;
    }

    // A record is taken without the end-of-file test, which would wait for
    // the next line typed.
    if (reader.CommandFound != Command::None || !reader.Params.Empty()) return;
    if (AtEnd(reader)) return;
  }
}
