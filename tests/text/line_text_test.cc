// SPDX-License-Identifier: MIT
#include "text/line_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_line.h"

namespace {

TEST(LineText, AppendsTextsAndCharactersUpTo255) {
  TestLine line("ab");
  line.Line.Append('c');
  // Three characters are already in the line, so 252 of these 300 fit: 3 + 252 = 255.
  line.Line.Append(std::string(300, 'd'));
  EXPECT_EQ(line.Line.Length(), 255u);
  EXPECT_EQ(line.Line.View(), "abc" + std::string(252, 'd'));
  // Appending to a full line is no error: the text is dropped and the length stays 255.
  line.Line.Append('e');
  line.Line.Append("fg");
  EXPECT_EQ(line.Line.Length(), 255u);
  EXPECT_EQ(line.Line.Free(), 0u);
}

TEST(LineText, AppendsABoundedTextAsItsWholeRoomAndKeepsOnlyItsCharacters) {
  BoundedString<25> name("CUSTNO");
  TestLine line("'");
  line.Line.AppendRoom(name);
  // The quote must land right after the 6 characters of the name, which shows that the length grew
  // by 6 and not by the capacity of 25.
  line.Line.Append('\'');
  EXPECT_EQ(line.Line.View(), "'CUSTNO'");
  TestLine full(std::string(252, 'x'));
  full.Line.AppendRoom(name);
  EXPECT_EQ(full.Line.View(), std::string(252, 'x') + "CUS");
  TestLine empty("a");
  empty.Line.AppendRoom(BoundedString<50>());
  EXPECT_EQ(empty.Line.View(), "a");
}

TEST(LineText, FillsShortAndLongRunsAndCutsBoth) {
  // Length is the total expected after the fill: 250 characters and a count of 32 give 255, so 5
  // dashes are kept.
  const struct {
    std::size_t Before;
    std::size_t Count;
    std::size_t Length;
  } cases[] = {
      {0, 0, 0},     {0, 1, 1},     {3, 31, 34},    {3, 32, 35},    {3, 33, 36},
      {0, 200, 200}, {250, 3, 253}, {250, 32, 255}, {250, 40, 255}, {255, 5, 255},
  };
  for (const auto& c : cases) {
    TestLine line(std::string(c.Before, 'x'));
    line.Line.AppendFill('-', c.Count);
    std::string expected = std::string(c.Before, 'x') + std::string(c.Length - c.Before, '-');
    EXPECT_EQ(line.Line.View(), expected) << c.Before << " + " << c.Count;
  }
}

TEST(LineText, APieceWrittenInPlaceIsTakenUpToTheLongestLength) {
  char room[LineText::RoomFor(10)];
  LineText line(room, 10);
  line.Append("1234567");
  std::string piece = "abcdef";
  // Seven characters stand in the line, so these six reach 13, past the longest length of 10. The
  // array is therefore sized by RoomFor, and Grow counts just the first three.
  piece.copy(line.End(), piece.size());
  line.Grow(piece.size());
  EXPECT_EQ(line.View(), "1234567abc");
}

}  // namespace
