// SPDX-License-Identifier: MIT
#include "reader/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/quiet_console.h"
#include "support/tool_run.h"

namespace {

constexpr std::string_view SkipMark = " SKIPPING  --->  ";

// Every line of the file up to its end as the flush reads and echoes them,
// each without its trailing blanks (no line of the files read here begins
// with ~END or ~EOF, at which the flush would stop).
std::vector<std::string> AllLines(OpenRun& run) {
  SkipToEnd(run.State().Reader, run.Screen);
  const std::string raw = run.TakeRaw();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < raw.size();) {
    std::size_t end = raw.find("\r\n", at);
    std::size_t mark = raw.find(SkipMark, at);
    if (end == std::string::npos || mark == std::string::npos || mark > end) {
      ADD_FAILURE() << "not an echo of a line skipped: " << raw.substr(at);
      break;
    }
    lines.push_back(raw.substr(mark + SkipMark.size(), end - mark - SkipMark.size()));
    at = end + 2;
  }
  return lines;
}

const std::string Long300 = [] {
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}();

// NextRecord's result when the file ended before another record.
bool NothingFound(ReaderState& reader) {
  return reader.CommandFound == Command::None && reader.Params.Empty() && AtEnd(reader);
}

struct LineFormatCase {
  std::string Name;
  std::string File;
  std::vector<std::string> Lines;
};

// Lines of every length from `shortest` to `longest` one after another,
// ended in turn by CR LF, a lone CR and a lone LF; every third holds a tab
// (a control character that ends no line) at a place that moves along it.
// The lines as read: cut at 255.
LineFormatCase LinesOfEveryLength(std::string name, std::size_t shortest, std::size_t longest) {
  static const char* const Ends[] = {"\r\n", "\r", "\n"};
  LineFormatCase c{std::move(name), "", {}};
  for (std::size_t length = shortest; length <= longest; ++length) {
    std::string line;
    for (std::size_t k = 0; k < length; ++k) line += static_cast<char>('a' + (k + length) % 26);
    if (length % 3 == 1) line[length / 2] = '\t';
    c.File += line + Ends[length % 3];
    c.Lines.push_back(line.substr(0, 255));
  }
  c.File += "last";
  c.Lines.push_back("last");
  return c;
}

const std::vector<LineFormatCase> LineFormatCases = {
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"lone CR", "a\rb\r", {"a", "b"}},
    {"lone LF", "a\nb\n", {"a", "b"}},
    {"last line without line end", "a\r\nb", {"a", "b"}},
    {"LF then CR are two line ends", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"blank lines", "\r\n\n\r", {"", "", ""}},
    {"empty file", "", {""}},
    {"Ctrl-Z alone", "\x1a", {""}},
    {"Ctrl-Z ends the line it stands in",
     "ab\x1a"
     "cd\r\nef\r\n",
     {"ab"}},
    {"Ctrl-Z after a line end",
     "a\r\n\x1a"
     "b\r\n",
     {"a"}},
    {"Ctrl-Z between CR and LF", "a\r\x1a\nb", {"a"}},
    {"line of 300 characters", Long300 + "\r\nnext\r\n", {Long300.substr(0, 255), "next"}},
    {"Ctrl-Z in the skipped rest",
     Long300.substr(0, 280) + "\x1a"
                              "z\r\nnext",
     {Long300.substr(0, 255)}},
    {"tabs, control and high bytes", "\tx\x01\x80\xff\r\n", {"\tx\x01\x80\xff"}},
    {"trailing blanks are cut", "a  \r\n", {"a"}},
    // Lines are looked at eight characters a step: line ends at each place
    // of such a step, and control characters that end no line beside them.
    {"line ends at every place of eight characters",
     "1234567\r\n12345678\r\n123456789\n12345678901234567\r\n",
     {"1234567", "12345678", "123456789", "12345678901234567"}},
    {"control characters that end no line before a line end",
     "ab\tcd\x01"
     "ef\x02ghijklmnopq\rr\t\t\t\t\t\t\t\t\t\ts\n",
     {"ab\tcd\x01"
      "ef\x02ghijklmnopq",
      "r\t\t\t\t\t\t\t\t\t\ts"}},
    {"Ctrl-Z after control characters in the same eight",
     "\t\t\tabcdefg\t\x1a"
     "zz\r\n",
     {"\t\t\tabcdefg\t"}},
    // Lines are taken 64 characters a step: a line end at every place of
    // the first three steps, and past the 255 kept.
    LinesOfEveryLength("line ends at every place of a step of 64", 0, 200),
    LinesOfEveryLength("line ends past the 255 characters kept", 250, 330),
    {"Ctrl-Z at the end of the first 64",
     std::string(63, 'x') + "\x1a"
                            "z\r\n",
     {std::string(63, 'x')}},
    {"Ctrl-Z just after the first 64",
     std::string(64, 'x') + "\x1a"
                            "z\r\n",
     {std::string(64, 'x')}},
    {"CR as the 64th character, LF after it",
     std::string(63, 'x') + "\r\nnext",
     {std::string(63, 'x'), "next"}},
};

class LineFormat : public testing::TestWithParam<std::size_t> {};

TEST_P(LineFormat, SplitsLinesAsTheFileFormatSays) {
  for (const LineFormatCase& c : LineFormatCases) {
    OpenRun run(c.File, GetParam());
    EXPECT_EQ(AllLines(run), c.Lines) << c.Name << ", reads of " << GetParam();
    EXPECT_EQ(run.State().Reader.LineNumber.Value(), static_cast<std::int64_t>(c.Lines.size()))
        << c.Name;
  }
}

// Reads of 1, 2 and 3 bytes put every line end and Ctrl-Z across a refill.
INSTANTIATE_TEST_SUITE_P(ReadSizes, LineFormat, testing::Values(1, 2, 3, 7, 1 << 16),
                         [](const testing::TestParamInfo<std::size_t>& test) {
                           return "ReadsOf" + std::to_string(test.param);
                         });

// The file as Notepad or PowerShell saves it: the same text after the mark
// of UTF-8, or as UTF-16 in either byte order after its mark.
std::string WithUtf8Mark(const std::string& text) {
  return "\xEF\xBB\xBF" + text;
}

// Each byte of `text` (all below 128) as one 16-bit unit.
std::string AsUtf16(const std::string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : text) {
    bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return bytes;
}

bool AllBelow128(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return false;
  }
  return true;
}

TEST_P(LineFormat, ReadsAFileWithAByteOrderMarkAsTheSameText) {
  for (const LineFormatCase& c : LineFormatCases) {
    std::vector<std::pair<const char*, std::string>> forms = {{"UTF-8 mark", WithUtf8Mark(c.File)}};
    if (AllBelow128(c.File)) {
      forms.emplace_back("UTF-16 LE", AsUtf16(c.File, true));
      forms.emplace_back("UTF-16 BE", AsUtf16(c.File, false));
    }
    for (const auto& [form, file] : forms) {
      OpenRun run(file, GetParam());
      EXPECT_EQ(AllLines(run), c.Lines) << c.Name << ", " << form << ", reads of " << GetParam();
    }
  }
}

struct MarkCase {
  std::string Name;
  std::string File;
  std::vector<std::string> Lines;
};

const std::string Umlauts200 = [] {
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::string("\xFC\0", 2);
  return text;
}();

TEST_P(LineFormat, ReadsUtf16AsUtf8) {
  const MarkCase cases[] = {
      {"only the UTF-8 mark", "\xEF\xBB\xBF", {""}},
      {"only the UTF-16 mark", "\xFF\xFE", {""}},
      {"a mark after the start is text",
       "a\r\n\xEF\xBB\xBF\xFF\xFE",
       {"a", "\xEF\xBB\xBF\xFF\xFE"}},
      {"the start of a mark is text", "\xEF\xBB", {"\xEF\xBB"}},
      {"a mark's first byte before text", "\xFEx\r\n", {"\xFEx"}},
      {"letters from 128 up",
       std::string("\xFF\xFEM\0\xFC\0\x54\x25\r\0", 10),
       {"M\xC3\xBC\xE2\x95\x94"}},
      {"a surrogate pair",
       std::string("\xFE\xFF\xD8\x3D\xDE\x00\0a", 8),
       {"\xF0\x9F\x98\x80"
        "a"}},
      {"an unpaired surrogate", std::string("\xFF\xFE\x00\xDCz\0", 6), {"?z"}},
      {"an odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       {"a?"}},
      {"Ctrl-Z ends the file",
       std::string("\xFF\xFE"
                   "a\0\x1a\0b\0",
                   8),
       {"a"}},
      // 200 characters of two bytes each: the line is cut at 255 bytes.
      {"the cut at 255 counts bytes",
       "\xFF\xFE" + Umlauts200 + std::string("\r\0n\0", 4),
       {[] {
          std::string cut;
          for (int i = 0; i < 127; ++i) cut += "\xC3\xBC";
          return cut + "\xC3";
        }(),
        "n"}},
  };
  for (const MarkCase& c : cases) {
    OpenRun run(c.File, GetParam());
    EXPECT_EQ(AllLines(run), c.Lines) << c.Name << ", reads of " << GetParam();
  }
}

// A file of several blocks of the disk's size: lines go on across every
// read, at places that move with the read's size.
TEST(LineFormat, ReadsLinesAcrossTheReadsOfALargeFile) {
  LineFormatCase whole{"", "", {}};
  while (whole.File.size() < 300000) {
    LineFormatCase part = LinesOfEveryLength("", 0, 299);
    part.Lines.pop_back();
    whole.File += part.File.substr(0, part.File.size() - 4);
    whole.Lines.insert(whole.Lines.end(), part.Lines.begin(), part.Lines.end());
  }
  for (std::size_t reads : {std::size_t{65}, std::size_t{1000}, std::size_t{1} << 16}) {
    OpenRun run(whole.File, reads);
    std::vector<std::string> lines = AllLines(run);
    ASSERT_EQ(lines.size(), whole.Lines.size()) << "reads of " << reads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i], whole.Lines[i]) << "line " << i + 1 << ", reads of " << reads;
    }
  }
}

TEST(NextRecord, SetsAtEndRightAfterTheLastLine) {
  OpenRun run("a\r\nb\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "a");
  EXPECT_FALSE(AtEnd(state.Reader));
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "b");
  EXPECT_TRUE(AtEnd(state.Reader));
}

// After the end each read yields an empty line, still counted and echoed.
TEST(SkipToEnd, YieldsEmptyLinesAfterTheEnd) {
  OpenRun run("only");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "only");
  EXPECT_TRUE(AtEnd(state.Reader));
  SkipToEnd(state.Reader, state.Screen);
  SkipToEnd(state.Reader, state.Screen);
  EXPECT_EQ(state.Reader.LineNumber.Value(), 3);
  EXPECT_TRUE(AtEnd(state.Reader));
  EXPECT_EQ(run.TakeRaw(), "   1 only\r\n   2 SKIPPING  --->  \r\n   3 SKIPPING  --->  \r\n");
}

TEST(NextRecord, ReadsNothingAfterCtrlZ) {
  OpenRun run("a\x1a\r\nb\r\n", 1);
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "a");
  EXPECT_TRUE(AtEnd(state.Reader));
  SkipToEnd(state.Reader, state.Screen);
  EXPECT_EQ(run.TakeRaw(), "   1 a\r\n   2 SKIPPING  --->  \r\n");
}

struct CommandCase {
  std::string Line;
  std::string Word;  // empty: a data record
  Command Found;
  std::string Params;
};

TEST(NextRecord, ClassifiesCommandAndDataLines) {
  const CommandCase cases[] = {
      {"~name Cust Customers", "NAME", Command::Name, "Cust Customers"},
      {"~ NAME CUST", "NAME", Command::Name,
       "NAME CUST"},  // parameters start after the first blank
      {"~   name  Cust", "NAME", Command::Name, "name  Cust"},
      {"~INDEX \tcustno date", "INDEX", Command::Index, "\tcustno date"},  // a tab is no blank
      {"~END", "END", Command::End, ""},
      {"~END   ", "END", Command::End, ""},
      {"~eNd of table", "END", Command::End, "of table"},
      {"~SAVEALL yes please", "SAVEALL", Command::SaveAll, "yes please"},
      {"~FIELDS", "FIELDS", Command::Fields, ""},
      {"~Eof", "EOF", Command::Eof, ""},
      {"~INDEX   custno   date", "INDEX", Command::Index, "custno   date"},
      {"  ~END", "", Command::None, "  ~END"},  // a tilde counts in the first column only
      {"CUSTNO N  Customer   number  ", "", Command::None, "CUSTNO N  Customer   number"},
      {" *x", "", Command::None, " *x"},
  };
  for (const CommandCase& c : cases) {
    OpenRun run(c.Line + "\r\n~END\r\n");
    RunState& state = run.State();
    NextRecord(state.Reader, state.Words, state.Screen);
    EXPECT_EQ(state.Reader.CommandFound, c.Found) << c.Line;
    EXPECT_EQ(state.Reader.CommandWord.View(), c.Word) << c.Line;
    EXPECT_EQ(state.Reader.Params.View(), c.Params) << c.Line;
    EXPECT_EQ(state.Reader.LineNumber.Value(), 1) << c.Line;
  }
}

// A read may wait (a pipe, a terminal): what was echoed before it must be
// shown first, not left in the screen's buffer until the data comes. A line
// is echoed before the end-of-file test reads on, so a line typed at the
// terminal is echoed as soon as it is entered.
TEST(NextRecord, ShowsTheEchoBeforeEachReadOfTheFile) {
  struct FlushMarking : RecordingConsole {
    void Flush() override { Raw += '|'; }
  } screen;
  OpenRun run("* a\r\n* b\r\n* c\r\n", 5);  // one line a read
  RunState& state = run.State();
  state.Reader.File.Screen = &screen;
  for (int i = 0; i < 3; ++i) NextRecord(state.Reader, state.Words, screen);
  EXPECT_EQ(screen.Raw, "|   1 * a\r\n|   2 * b\r\n|   3 * c\r\n|");
}

// A definition typed in UTF-16 is read on as each line comes: a line is
// echoed after the read that brought it, not after one more.
TEST(NextRecord, EchoesEachUtf16LineAfterTheReadThatBroughtIt) {
  struct ReadCounting : RecordingConsole {
    void EndLine(LineText line) override {
      Raw += std::string(line.View()) + " after " + std::to_string(Disk->Count[int(FileOp::Read)]) +
             ";";
    }
    MemoryFileSystem* Disk = nullptr;
  } screen;
  // The mark and the first line, then the second line, in one read each.
  OpenRun run(AsUtf16("* a\r\n* b\r\n", true), 12);
  screen.Disk = &run.Disk;
  RunState& state = run.State();
  for (int i = 0; i < 2; ++i) NextRecord(state.Reader, state.Words, screen);
  EXPECT_EQ(screen.Raw, "   1 * a after 1;   2 * b after 2;");
}

// A line known to hold no control character is ended without the screen's
// look for them: every line that holds one must be ended with the look,
// wherever it stands in the line and in the reads of the file.
TEST(NextRecord, EndsOnlyLinesWithoutControlCharactersAsPlain) {
  struct PlainChecking : RecordingConsole {
    void EndScreenPlainLine(LineText line) override {
      for (char c : line.View()) {
        if (static_cast<unsigned char>(c) < 32) Unlooked.emplace_back(line.View());
      }
      EndLine(line);
    }
    std::vector<std::string> Unlooked;
  };
  std::string file;
  std::string echo;
  int number = 0;
  for (char control : {'\t', '\a', '\x01', '\0'}) {
    for (std::size_t length = 1; length <= 140; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        // `at` == `length`: the line without a control character.
        std::string line(length, 'x');
        if (at < length) line[at] = control;
        file += line + "\r\n";
        std::string shown = std::to_string(++number);
        echo +=
            std::string(shown.size() < 4 ? 4 - shown.size() : 0, ' ') + shown + " " + line + "\r\n";
      }
    }
  }
  for (std::size_t reads : {std::size_t{7}, std::size_t{65}, std::size_t{1} << 16}) {
    PlainChecking screen;
    OpenRun run(file, reads);
    RunState& state = run.State();
    state.Reader.File.Screen = &screen;
    while (!AtEnd(state.Reader)) NextRecord(state.Reader, state.Words, screen);
    EXPECT_EQ(screen.Unlooked, std::vector<std::string>()) << "reads of " << reads;
    EXPECT_EQ(screen.Raw, echo) << "reads of " << reads;
  }
}

TEST(NextRecord, LeavesTheWordsOfTheUpperCasedCommandLine) {
  OpenRun run("~index custNo  Date\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  ASSERT_EQ(state.Words.WordCount, 3);
  EXPECT_EQ(state.Words(1), "INDEX");
  EXPECT_EQ(state.Words(2), "CUSTNO");
  EXPECT_EQ(state.Words(3), "DATE");
  EXPECT_EQ(state.Reader.Params.View(), "custNo  Date");
}

TEST(NextRecord, LeavesTheWordListAloneForADataRecord) {
  OpenRun run("~END x\r\ndata line\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "data line");
  ASSERT_EQ(state.Words.WordCount, 2);
  EXPECT_EQ(state.Words(1), "END");
}

TEST(NextRecord, EchoesEveryLineAndSkipsBlanksAndComments) {
  OpenRun run("* a comment\r\n\r\n   \r\n  data  x  \r\nnext\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.CommandFound, Command::None);
  EXPECT_EQ(state.Reader.Params.View(), "  data  x");
  EXPECT_EQ(state.Reader.CurrentLine.View(), "  data  x");
  EXPECT_FALSE(AtEnd(state.Reader));
  // The comment is echoed as written before it is dropped; lines are trimmed.
  EXPECT_EQ(run.TakeRaw(), "   1 * a comment\r\n   2 \r\n   3 \r\n   4   data  x\r\n");
}

TEST(NextRecord, EmptiesTheCurrentLineOfAComment) {
  OpenRun run("*~END\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.CommandFound, Command::None);
  EXPECT_TRUE(state.Reader.Params.Empty());
  EXPECT_TRUE(state.Reader.CurrentLine.Empty());
  EXPECT_TRUE(AtEnd(state.Reader));
}

TEST(NextRecord, GivesOneEchoedEmptyLineForAnEmptyFile) {
  OpenRun run("");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_TRUE(NothingFound(state.Reader));
  EXPECT_EQ(run.TakeRaw(), "   1 \r\n");
  // Once at the end, nothing more is read or echoed.
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(run.TakeRaw(), "");
  EXPECT_EQ(state.Reader.LineNumber.Value(), 1);
}

TEST(NextRecord, ReturnsARecordOnTheLastLineTogetherWithAtEnd) {
  OpenRun run("~EOF");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.CommandFound, Command::Eof);
  EXPECT_EQ(state.Reader.CommandWord.View(), "EOF");
  EXPECT_TRUE(AtEnd(state.Reader));
}

TEST(NextRecord, EchoesLineNumbersPastFourDigitsInFull) {
  std::string file;
  for (int i = 0; i < 40000; ++i) file += "\r\n";
  file += "last\r\n";
  OpenRun run(file);
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "last");
  std::string screen = run.TakeScreen();
  EXPECT_NE(screen.find("\n9999 \n10000 \n"), std::string::npos);
  EXPECT_NE(screen.find("\n32767 \n32768 \n"), std::string::npos);
  EXPECT_EQ(screen.substr(screen.size() - 12), "\n40001 last\n");
}

TEST(NextRecord, EchoesALineOf255CharactersWholeAfterItsNumberAndMark) {
  const std::string line = Long300.substr(0, 255);
  OpenRun run(Long300 + "\r\n~BOGUS\r\n" + Long300 + "\r\n~END\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), line);
  EXPECT_EQ(run.TakeRaw(), "   1 " + line + "\r\n");
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(run.TakeRaw(),
            "   2 ~BOGUS\r\n\n\a** Invalid Command - Flushing Table Data **\n\r\n"
            "   3 SKIPPING  --->  " +
                line +
                "\r\n"
                "   4 SKIPPING  --->  ~END\r\n");
}

TEST(InvalidCommand, IsReportedAndFlushedUpToTheNextEnd) {
  const std::string invalid[] = {"~NAMES x", "~", "~END\tX", "~ BOGUS"};
  for (const std::string& line : invalid) {
    OpenRun run(line + "\r\nline\r\n~ END\r\n~ending\r\nafter\r\n");
    RunState& state = run.State();
    NextRecord(state.Reader, state.Words, state.Screen);
    // Reading goes on after the flush: the next record is the line after it.
    EXPECT_EQ(state.Reader.CommandFound, Command::None) << line;
    EXPECT_EQ(state.Reader.Params.View(), "after") << line;
    EXPECT_EQ(run.TakeRaw(), "   1 " + line +
                                 "\r\n\n\a** Invalid Command - Flushing Table Data **\n\r\n"
                                 "   2 SKIPPING  --->  line\r\n"
                                 "   3 SKIPPING  --->  ~ END\r\n"
                                 "   4 SKIPPING  --->  ~ending\r\n"
                                 "   5 after\r\n")
        << line;
  }
}

TEST(InvalidCommand, FlushEndsAtTheEndOfTheFile) {
  OpenRun run("~BOGUS\r\nrest  \r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_TRUE(NothingFound(state.Reader));
  EXPECT_EQ(run.TakeScreen(),
            "   1 ~BOGUS\n\n** Invalid Command - Flushing Table Data **\n\n"
            "   2 SKIPPING  --->  rest\n");
}

TEST(SkipToEnd, StopsAtALineThatBeginsWithEndOrEofInAnyCase) {
  const struct {
    std::string Stop;
    bool Stops;
  } cases[] = {
      {"~END", true}, {"~end", true},     {"~ENDING", true}, {"~EOFX", true},
      {"~eof", true}, {"~ END", false},   {" ~END", false},  {"END", false},
      {"~EN", false}, {"~NAME x", false}, {"*~END", false},
  };
  for (const auto& c : cases) {
    OpenRun run("a\r\n" + c.Stop + "   \r\nafter\r\n");
    ReaderState& reader = run.State().Reader;
    SkipToEnd(reader, run.Screen);
    std::string expected = "   1 SKIPPING  --->  a\r\n   2 SKIPPING  --->  " + c.Stop + "\r\n";
    if (!c.Stops) expected += "   3 SKIPPING  --->  after\r\n";
    EXPECT_EQ(run.TakeRaw(), expected) << c.Stop;
    EXPECT_EQ(reader.LineNumber.Value(), c.Stops ? 2 : 3) << c.Stop;
  }
}

TEST(SkipToEnd, LeavesTheRecordAlone) {
  OpenRun run("~NAME T\r\nx\r\n~END\r\n");
  RunState& state = run.State();
  NextRecord(state.Reader, state.Words, state.Screen);
  SkipToEnd(state.Reader, state.Screen);
  EXPECT_EQ(state.Reader.CommandFound, Command::Name);
  EXPECT_EQ(state.Reader.CommandWord.View(), "NAME");
  EXPECT_EQ(state.Reader.Params.View(), "T");
  EXPECT_EQ(state.Reader.CurrentLine.View(), "~NAME T");
  EXPECT_EQ(state.Reader.LineNumber.Value(), 3);
}

TEST(SkipToEnd, ReadsOneLineEvenAtTheEnd) {
  OpenRun run("x");
  ReaderState& reader = run.State().Reader;
  SkipToEnd(reader, run.Screen);
  ASSERT_TRUE(AtEnd(reader));
  run.TakeRaw();
  SkipToEnd(reader, run.Screen);
  EXPECT_EQ(reader.LineNumber.Value(), 2);
  EXPECT_EQ(run.TakeRaw(), "   2 SKIPPING  --->  \r\n");
}

// Nothing after a ~EOF line is read, whether it came as a command or was
// met by a flush: the reader reads no further line and echoes none.
TEST(NextRecord, ReadsNothingAfterAnEofLine) {
  for (const std::string first : {"~EOF x", "~BOGUS\r\nskipped\r\n~eofx"}) {
    OpenRun run(first + "\r\nafter\r\n~END\r\n");
    RunState& state = run.State();
    NextRecord(state.Reader, state.Words, state.Screen);
    EXPECT_TRUE(state.Reader.EofRead) << first;
    EXPECT_FALSE(AtEnd(state.Reader)) << first;
    std::string echo = run.TakeRaw();
    std::int64_t lines = state.Reader.LineNumber.Value();
    NextRecord(state.Reader, state.Words, state.Screen);
    SkipToEnd(state.Reader, state.Screen);
    EXPECT_EQ(state.Reader.CommandFound, Command::None) << first;
    EXPECT_TRUE(state.Reader.Params.Empty()) << first;
    EXPECT_EQ(state.Reader.LineNumber.Value(), lines) << first;
    EXPECT_EQ(run.TakeRaw(), "") << first;
    EXPECT_EQ(echo.find("after"), std::string::npos) << first;
  }
}

TEST(SkipToEnd, ReadsAcrossRefills) {
  OpenRun run("one\r\ntwo\r\n~end\r\nthree\r\n", 1);
  RunState& state = run.State();
  SkipToEnd(state.Reader, state.Screen);
  NextRecord(state.Reader, state.Words, state.Screen);
  EXPECT_EQ(state.Reader.Params.View(), "three");
  EXPECT_EQ(state.Reader.LineNumber.Value(), 4);
}

// A quiet screen counting the lines it is handed to build.
class CountingQuietConsole : public QuietConsole {
 public:
  LineText StartScreenLine() override {
    ++Started;
    return QuietConsole::StartScreenLine();
  }
  int Started = 0;
};

// A screen that shows nothing is handed no echo to build, and the reader
// still reads the same records and notes a line that held a control
// character, which a warning names.
TEST(RecordReaderTest, QuietScreenIsHandedNoEchoAndControlLinesAreStillNoted) {
  OpenRun run("* a comment\r\nName\tA 4 with a tab\r\n~END\r\n");
  CountingQuietConsole quiet;
  auto& state = run.State();
  NextRecord(state.Reader, state.Words, quiet);
  EXPECT_EQ(state.Reader.Params.View(), "Name\tA 4 with a tab");
  EXPECT_EQ(DecimalCounter::ValueOf(state.Reader.ControlLine), 2);
  NextRecord(state.Reader, state.Words, quiet);
  EXPECT_EQ(state.Reader.CommandFound, Command::End);
  EXPECT_EQ(quiet.Started, 0);
  EXPECT_EQ(run.TakeRaw(), "");
}

}  // namespace

namespace {

// A line peeked where it stands in the read buffer, after a first line that
// brings the rest of the file into it: its end, length and marks at every
// length up to the 64 characters looked at, on both sides of the 32 after
// which the look takes the rest, and past them none.
TEST(PeekBufferedLine, FindsTheEndAndTheMarksOfALineOfAnyLength) {
  for (std::size_t length = 0; length <= 66; ++length) {
    for (const char* end : {"\r\n", "\n", "\x01x\r\n"}) {
      std::string text(length, 'w');
      for (std::size_t k = 3; k < length; k += 5) text[k] = ' ';
      if (length > 0) text[length - 1] = 'z';
      OpenRun run("first\r\n" + text + end + "next\r\n");
      ReaderState& reader = run.State().Reader;
      NextRecord(reader, run.State().Words, run.Screen);
      BufferedLine line;
      bool buffered = PeekBufferedLine(reader, line);
      bool expected = length < 64 && end[0] != '\x01';
      ASSERT_EQ(buffered, expected) << length << ' ' << int(end[0]);
      if (!buffered) continue;
      std::uint64_t marks = 0;
      for (std::size_t k = 0; k < length; ++k) marks |= std::uint64_t{text[k] != ' '} << k;
      EXPECT_EQ(line.End, length) << length;
      EXPECT_EQ(line.Length, length) << length;
      EXPECT_EQ(line.Marks, marks) << length;
      EXPECT_EQ(line.Kind, length == 0 ? LineKind::Skipped : LineKind::Data) << length;
    }
  }
}

}  // namespace
