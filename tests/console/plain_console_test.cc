// SPDX-License-Identifier: MIT
#include "console/plain_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sink that keeps the size of every write as well.
class CountingSink : public ByteSink {
 public:
  void Put(const char* data, std::size_t size) override {
    Text.append(data, size);
    Sizes.push_back(size);
  }
  bool GetLine(std::string&) override { return false; }

  std::string Text;
  std::vector<std::size_t> Sizes;
};

void WriteBuiltLine(Console& screen, const std::string& text) {
  LineText line = screen.StartLine();
  line.Append(text);
  screen.EndLine(line);
}

TEST(PlainConsoleLines, ALineBuiltInPlaceIsWrittenAsWriteTextWouldWriteIt) {
  // BEL and CR are dropped, LF stays; control characters at every place
  // around the eight that are looked at together.
  const std::string texts[] = {
      "",
      "plain text",
      "\a",
      "bell\a inside",
      "1234567\a",
      "12345678\r",
      "123456789\a\r",
      "\t tab and\nLF",
      std::string(300, 'w') + "\a",
      "\r\r\r\r\r\r\r\r\r\r",
  };
  for (const std::string& text : texts) {
    CountingSink built;
    CountingSink written;
    {
      PlainConsole screen(built);
      WriteBuiltLine(screen, text);
      EXPECT_EQ(screen.CursorColumn(), 1);
    }
    {
      PlainConsole screen(written);
      screen.WriteText(std::string_view(text).substr(0, Console::MaxLineLength));
      screen.WriteLineEnd();
    }
    EXPECT_EQ(built.Text, written.Text) << text;
  }
}

// The line is looked at 64 characters a step: a BEL, a CR or a tab at every
// place of lines of every length around the ends of the first steps.
TEST(PlainConsoleLines, APlainLineIsWrittenAsTheLookWouldWriteIt) {
  for (const std::string& text :
       {std::string(), std::string("plain text"), std::string(320, 'w')}) {
    CountingSink plain;
    CountingSink looked;
    {
      PlainConsole screen(plain);
      LineText line = screen.StartLine();
      line.Append(text);
      screen.EndPlainLine(line);
      EXPECT_EQ(screen.CursorColumn(), 1);
      WriteBuiltLine(screen, "next");
    }
    {
      PlainConsole screen(looked);
      WriteBuiltLine(screen, text);
      WriteBuiltLine(screen, "next");
    }
    EXPECT_EQ(plain.Text, looked.Text) << text;
  }
}

TEST(PlainConsoleLines, ControlCharactersAtEveryPlaceOfEveryLengthAreWrittenAsWriteTextWould) {
  for (char control : {'\a', '\r', '\t'}) {
    for (std::size_t length = 1; length <= 200; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'x');
        text[at] = control;
        std::string expected = text;
        if (control != '\t') expected.erase(at, 1);
        CountingSink sink;
        {
          PlainConsole screen(sink);
          WriteBuiltLine(screen, text);
        }
        ASSERT_EQ(sink.Text, expected + "\n") << int(control) << " at " << at << " of " << length;
      }
    }
  }
}

// A text written is looked at character by character when short and
// sixteen characters a step when longer: BEL and CR at every place of texts
// of every length around the steps are dropped, LF and tab written.
TEST(PlainConsoleLines, WrittenTextDropsBelAndCrAtEveryPlace) {
  for (std::size_t length = 1; length <= 50; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char control : {'\a', '\r', '\n', '\t'}) {
        std::string text(length, 'x');
        text[at] = control;
        text.back() = text.back() == 'x' ? '\r' : text.back();
        std::string expected;
        for (char c : text) {
          if (c != '\a' && c != '\r') expected += c;
        }
        CountingSink sink;
        {
          PlainConsole screen(sink);
          screen.WriteText(text);
        }
        ASSERT_EQ(sink.Text, expected) << int(control) << " at " << at << " of " << length;
      }
    }
  }
}

// A quiet run's lines are held and handed on a block of 64 KiB at most at
// a time, in their order; a line longer than a block goes on by itself.
TEST(BlockSink, HandsOnLinesInTheirOrderInBlocksOfAtMost64KiB) {
  CountingSink to;
  std::string expected;
  {
    BlockSink sink(to);
    for (std::size_t size : {100u, 65436u, 1u, 70000u, 65535u, 2u, 300u}) {
      std::string line(size, static_cast<char>('a' + size % 26));
      sink.Put(line.data(), line.size());
      expected += line;
    }
  }
  EXPECT_EQ(to.Text, expected);
  EXPECT_EQ(to.Sizes, (std::vector<std::size_t>{65536, 1, 70000, 65535, 302}));
}

// The lines of the block tests: of many lengths, for blocks of 64 KiB
// that end at every place of a line.
std::string BlockTestLine(int i) {
  return "line " + std::to_string(i) + std::string(i % 70, '.');
}

// The sink got `expected` in writes of 64 KiB but the last.
void ExpectWrittenInWholeBlocks(const CountingSink& sink, const std::string& expected) {
  EXPECT_EQ(sink.Text, expected);
  ASSERT_GE(sink.Sizes.size(), 3u);
  for (std::size_t i = 0; i + 1 < sink.Sizes.size(); ++i) EXPECT_EQ(sink.Sizes[i], 1u << 16) << i;
}

TEST(PlainConsoleLines, TheStreamIsWrittenInWholeBlocks) {
  CountingSink sink;
  std::string expected;
  {
    PlainConsole screen(sink);
    for (int i = 0; i < 5000; ++i) {
      std::string text = BlockTestLine(i);
      WriteBuiltLine(screen, text);
      screen.WriteText("x");
      screen.WriteLineEnd();
      expected += text + "\nx\n";
    }
  }
  ExpectWrittenInWholeBlocks(sink, expected);
}

// Plain lines are mostly taken where they are built without a call into
// the screen: after a text that left the cursor past column 1 as well, and
// across the blocks the stream is written in.
TEST(PlainConsoleLines, PlainLinesAfterTextEndAtColumnOneInWholeBlocks) {
  CountingSink sink;
  std::string expected;
  {
    PlainConsole screen(sink);
    for (int i = 0; i < 5000; ++i) {
      std::string text = BlockTestLine(i);
      if (i % 3 == 0) {
        screen.WriteText("ab");
        expected += "ab";
        EXPECT_EQ(screen.CursorColumn(), 3);
      }
      LineText line = screen.StartLine();
      line.Append(text);
      screen.EndPlainLine(line);
      ASSERT_EQ(screen.CursorColumn(), 1) << i;
      expected += text + "\n";
    }
  }
  ExpectWrittenInWholeBlocks(sink, expected);
}

// Ctrl-C waiting when a plain line is ended stops the run with ^C where the
// line would have been.
TEST(PlainConsoleLines, ABreakWaitingAtAPlainLineStopsTheRunBeforeIt) {
  CountingSink sink;
  bool stopped = false;
  {
    PlainConsole screen(sink);
    WriteBuiltLine(screen, "   1 ~NAME T");
    LineText line = screen.StartLine();
    line.Append("   2 ~END");
    BreakFlag.store(true);
    try {
      screen.EndPlainLine(line);
    } catch (const RunStop& stop) {
      stopped = stop.Status == BreakStatus;
    }
    BreakFlag.store(false);
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(sink.Text, "   1 ~NAME T\n^C\n");
}

}  // namespace
