// SPDX-License-Identifier: MIT
#include "generator/pascal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_line.h"

namespace {

struct SafeCase {
  std::string Input;
  std::string Expected;
};

// The safe form of a whole text, appended to an empty line.
std::string QuoteSafe(const std::string& text) {
  TestLine line;
  AppendQuoteSafe(line.Line, text);
  return std::string(line.Line.View());
}
std::string CommentSafe(const std::string& text) {
  TestLine line;
  AppendCommentSafe(line.Line, text);
  return std::string(line.Line.View());
}

TEST(QuoteSafe, DoublesEveryApostropheWhereverItStands) {
  const SafeCase cases[] = {
      {"", ""},       {"NAME", "NAME"},    {"O'Brien", "O''Brien"}, {"'", "''"},
      {"''", "''''"}, {"'lead", "''lead"}, {"trail'", "trail''"},   {"a'b'c  ", "a''b''c  "},
  };
  for (const SafeCase& row : cases) {
    EXPECT_EQ(QuoteSafe(row.Input), row.Expected) << row.Input;
  }
}

// A NUL inside a literal is read as a blank by the compiler: each run of NUL
// bytes leaves the quotes and comes back as character codes, so that the
// compiled string holds the bytes.
TEST(QuoteSafe, WritesNulBytesAsCharacterCodesOutsideTheQuotes) {
  using namespace std::string_literals;
  const SafeCase cases[] = {
      {"ab\0cd"s, "ab'#0'cd"},
      {"\0"s, "'#0'"},
      {"\0lead"s, "'#0'lead"},
      {"trail\0"s, "trail'#0'"},
      {"a\0\0\0b"s, "a'#0#0#0'b"},
      {"a\0b\0c"s, "a'#0'b'#0'c"},
      // Next to an apostrophe both rules hold: 'x'''#0'' is x, ' and NUL.
      {"x'\0"s, "x'''#0'"},
      {"\0'"s, "'#0'''"},
  };
  for (const SafeCase& row : cases) {
    EXPECT_EQ(QuoteSafe(row.Input), row.Expected) << row.Expected;
  }
}

TEST(QuoteSafe, IsCutAt255CharactersWhenTheDoublingOverflows) {
  std::string input(200, '\'');
  EXPECT_EQ(QuoteSafe(input), std::string(255, '\''));
  // A doubled apostrophe that does not fit keeps only its first half.
  EXPECT_EQ(QuoteSafe(std::string(254, 'x') + "'"), std::string(254, 'x') + "'");
}

TEST(CommentSafe, ReplacesBracesAndKeepsEverythingElse) {
  const SafeCase cases[] = {
      {"", ""},
      {"{a}", "(a)"},
      {"}{", ")("},
      {"no braces (here)", "no braces (here)"},
      {"\t{\x80}", "\t(\x80)"},
  };
  for (const SafeCase& row : cases) {
    EXPECT_EQ(CommentSafe(row.Input), row.Expected) << row.Input;
  }
}

// The appended forms put the same safe text after what the line holds, and
// blanks after it for as many characters as the text is shorter than the
// column width.
struct AppendCase {
  std::string Before;
  std::string Input;
  std::size_t Width;
  std::string CommentSafeLine;
  std::string QuoteSafeLine;
};

TEST(AppendSafe, PutsTheSafeTextAndThePaddingAfterTheLine) {
  const AppendCase cases[] = {
      {"", "", 0, "", ""},
      {"x: ", "plain", 0, "x: plain", "x: plain"},
      {"'", "NAME", 8, "'NAME    ", "'NAME    "},
      {"{ ", "{x}", 6, "{ (x)   ", "{ {x}   "},
      // The padding counts the text as written: a doubled apostrophe takes
      // one blank of the column.
      {"", "O'Neil", 8, "O'Neil  ", "O''Neil  "},
      {"", "a'b}", 4, "a'b)", "a''b}"},
      // A text as long as the column or longer gets no blanks.
      {"", "longer", 3, "longer", "longer"},
      {"", "{}{}", 4, "()()", "{}{}"},
      // A NUL is the one character it is: it takes one blank of the column,
      // however it is written.
      {"'", std::string("a\0b", 3), 5, std::string("'a\0b  ", 6), "'a'#0'b  "},
  };
  for (const AppendCase& row : cases) {
    TestLine comment(row.Before);
    AppendCommentSafe(comment.Line, row.Input, row.Width);
    EXPECT_EQ(comment.Line.View(), row.CommentSafeLine) << row.Input;
    // A text of the store, copied as its whole room, comes out the same.
    TestLine stored(row.Before);
    AppendCommentSafe(stored.Line, BoundedString<50>(row.Input), row.Width);
    EXPECT_EQ(stored.Line.View(), row.CommentSafeLine) << row.Input;
    TestLine quoted(row.Before);
    AppendQuoteSafe(quoted.Line, row.Input, row.Width);
    EXPECT_EQ(quoted.Line.View(), row.QuoteSafeLine) << row.Input;
    // The room of a store text held apostrophes and NUL bytes before: those
    // past the text are not the text's.
    BoundedString<25> name(std::string(20, '\'') + std::string(5, '\0'));
    name = row.Input;
    TestLine storedQuoted(row.Before);
    AppendQuoteSafe(storedQuoted.Line, name, row.Width);
    EXPECT_EQ(storedQuoted.Line.View(), row.QuoteSafeLine) << row.Input;
  }
}

// Braces are found sixteen characters at a time: every place of texts
// around one, two and three steps long, in both forms, and the characters
// that stand in the room after a store text are not the text's.
TEST(AppendSafe, ReplacesABraceAtEveryPlaceOfTextsOfEveryLength) {
  for (std::size_t length = 1; length <= 50; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string input(length, 'x');
      input[at] = at % 2 == 0 ? '{' : '}';
      std::string expected = "< " + std::string(length, 'x');
      expected[2 + at] = at % 2 == 0 ? '(' : ')';
      TestLine comment("< ");
      AppendCommentSafe(comment.Line, input);
      ASSERT_EQ(comment.Line.View(), expected) << length << " at " << at;
      BoundedString<50> room(std::string(50, '{'));
      room = input;
      TestLine stored("< ");
      AppendCommentSafe(stored.Line, room);
      ASSERT_EQ(stored.Line.View(), expected) << length << " at " << at;
    }
  }
}

TEST(AppendSafe, StopsAtAFullLine) {
  // Braces in the part that fits are replaced; the rest is dropped.
  TestLine comment(std::string(250, 'c'));
  AppendCommentSafe(comment.Line, "ab{cd}ef");
  EXPECT_EQ(comment.Line.View(), std::string(250, 'c') + "ab(cd");
  TestLine stored(std::string(250, 'c'));
  AppendCommentSafe(stored.Line, BoundedString<25>("ab{cd}ef"));
  EXPECT_EQ(stored.Line.View(), std::string(250, 'c') + "ab(cd");
  // A doubled apostrophe that does not fit keeps only its first half.
  TestLine quoted(std::string(252, 'q'));
  AppendQuoteSafe(quoted.Line, "ab'cd");
  EXPECT_EQ(quoted.Line.View(), std::string(252, 'q') + "ab'");
  // The padding stops at the end of the line too.
  TestLine padded(std::string(250, 'p'));
  AppendCommentSafe(padded.Line, "ab", 20);
  EXPECT_EQ(padded.Line.View(), std::string(250, 'p') + "ab   ");
  TestLine quotedPadded(std::string(250, 'p'));
  AppendQuoteSafe(quotedPadded.Line, "a'", 20);
  EXPECT_EQ(quotedPadded.Line.View(), std::string(250, 'p') + "a''  ");
}

}  // namespace
