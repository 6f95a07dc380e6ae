// SPDX-License-Identifier: MIT
// The screen rules, shown on the in-memory screen: what a write, a move, a
// clear and a colour change leave in the cells and where the cursor stands.
#include <gtest/gtest.h>

#include "support/memory_screen.h"

namespace {

// Columns and rows count from 1, column first, in the order MoveCursor takes them. The off-screen
// test also stores values outside the screen here, so a Position is not always a valid cell.
struct Position {
  int Column;
  int Row;
};

// Start has to lie on the 10 by 4 screen, because a move off the screen is ignored and the case
// would then begin from another cell.
struct CursorCase {
  const char* Name;
  Position Start;
  std::string Text;
  Position End;
};

// A failure names the case, not the bytes of the record.
void PrintTo(const CursorCase& c, std::ostream* out) {
  *out << c.Name;
}

class CursorAfterWrite : public testing::TestWithParam<CursorCase> {};

// Each case gets a fresh screen, so no text or scrolling carries over from the case before.
TEST_P(CursorAfterWrite, LandsWhereTheRulesSay) {
  const CursorCase& c = GetParam();
  MemoryScreen screen(10, 4);
  screen.MoveCursor(c.Start.Column, c.Start.Row);
  screen.WriteText(c.Text);
  EXPECT_EQ(screen.CursorColumn(), c.End.Column);
  EXPECT_EQ(screen.CursorRow(), c.End.Row);
}

// The wrap comes with the character that fills column 10, not with the one after it: from column
// 9, "ab" fills 9 and 10 and the cursor is already at column 1 of row 2. That is why a BS after
// such a character finds column 1 and stays there.
INSTANTIATE_TEST_SUITE_P(
    ScreenRules, CursorAfterWrite,
    testing::Values(CursorCase{"Advances", {1, 1}, "abc", {4, 1}},
                    CursorCase{"LastColumnWrapsToNextRow", {9, 1}, "ab", {1, 2}},
                    CursorCase{"WrapThenGoesOn", {9, 2}, "abc", {2, 3}},
                    CursorCase{"LfKeepsTheColumn", {5, 1}, "\n", {5, 2}},
                    CursorCase{"CrGoesToColumnOne", {5, 2}, "\r", {1, 2}},
                    CursorCase{"BsMovesOneLeft", {5, 2}, "\b", {4, 2}},
                    CursorCase{"BsStopsAtColumnOne", {2, 2}, "\b\b\b", {1, 2}},
                    CursorCase{"BsDoesNotGoBackOverAWrap", {10, 1}, "x\b", {1, 2}},
                    CursorCase{"BelDoesNotMove", {3, 3}, "\a", {3, 3}},
                    CursorCase{"LfOnLastRowStaysOnIt", {4, 4}, "\n", {4, 4}},
                    CursorCase{"WrapOnLastRowStaysOnIt", {10, 4}, "x", {1, 4}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(ScreenRules, BsErasesNothingAndBelDrawsNothing) {
  MemoryScreen screen(10, 4);
  screen.WriteText("abc\b\a");
  EXPECT_EQ(screen.Row(1), "abc");
  EXPECT_EQ(screen.Bells, 1);
  // The BS took the cursor from column 4 to 3, so X replaces the c.
  screen.WriteText("X");
  EXPECT_EQ(screen.Row(1), "abX");
}

TEST(ScreenRules, LineEndIsCrThenLf) {
  MemoryScreen screen(10, 4);
  screen.WriteText("abc");
  screen.WriteLineEnd();
  // An LF alone would keep column 4; the CR before it puts the d in column 1.
  screen.WriteText("d");
  EXPECT_EQ(screen.Row(1), "abc");
  EXPECT_EQ(screen.Row(2), "d");
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ScreenRules, AFullRowThenALineEndLeavesABlankRow) {
  // The cursor has already gone to the next row after the tenth character.
  MemoryScreen screen(10, 4);
  screen.WriteText("0123456789");
  // Goes from column 1 of row 2 to column 1 of row 3, so row 2 stays empty.
  screen.WriteLineEnd();
  screen.WriteText("x");
  EXPECT_EQ(screen.Row(1), "0123456789");
  EXPECT_EQ(screen.Row(2), "");
  EXPECT_EQ(screen.Row(3), "x");
}

TEST(ScreenRules, BelowTheLastRowTheScreenScrollsWithTheNewRowInTheCurrentColour) {
  MemoryScreen screen(10, 3);
  // The CRs are needed because LF keeps the column.
  screen.WriteText("one\r\ntwo\r\nthree");
  // Set before the line end, since the scroll fills the new row with the colour in force at that
  // moment.
  screen.SetColour(Green);
  screen.WriteLineEnd();
  screen.WriteText("four");
  EXPECT_EQ(screen.Text(), "two\nthree\nfour\n");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.ColourAt(1, 3), Green);
  EXPECT_EQ(screen.ColourAt(10, 3), Green);  // the blank part of the new row
  EXPECT_EQ(screen.ColourAt(1, 1), 7);
}

TEST(ScreenRules, ClearToEndOfRowBlanksInTheCurrentColourAndKeepsTheCursor) {
  MemoryScreen screen(10, 3);
  screen.WriteText("abcdefghij");
  // The ten characters before filled row 1 and wrapped, so this lands on row 2 without a line end.
  screen.WriteText("klm");
  screen.MoveCursor(4, 1);
  screen.SetColour(Brown);
  // Blanks columns 4 to 10, the cursor's own cell included.
  screen.ClearToEndOfRow();
  EXPECT_EQ(screen.Row(1), "abc");
  EXPECT_EQ(screen.Row(2), "klm");
  EXPECT_EQ(screen.ColourAt(3, 1), 7);
  EXPECT_EQ(screen.ColourAt(4, 1), Brown);
  EXPECT_EQ(screen.ColourAt(10, 1), Brown);
  EXPECT_EQ(screen.CursorColumn(), 4);
  EXPECT_EQ(screen.CursorRow(), 1);
}

TEST(ScreenRules, OffScreenMovesAreIgnored) {
  const Position offScreen[] = {{0, 1}, {11, 1}, {1, 0}, {1, 5}, {-3, -3}, {11, 5}};
  for (Position to : offScreen) {
    MemoryScreen screen(10, 4);
    // A start away from the edges tells an ignored move from one cut to the nearest cell: {11, 5}
    // would then end at 10,4.
    screen.MoveCursor(3, 2);
    screen.MoveCursor(to.Column, to.Row);
    EXPECT_EQ(screen.CursorColumn(), 3) << to.Column << "," << to.Row;
    EXPECT_EQ(screen.CursorRow(), 2) << to.Column << "," << to.Row;
  }
  MemoryScreen screen(10, 4);
  screen.MoveCursor(10, 4);  // the last cell is on the screen
  EXPECT_EQ(screen.CursorColumn(), 10);
  EXPECT_EQ(screen.CursorRow(), 4);
}

TEST(ScreenRules, EachCellKeepsTheColourItWasDrawnIn) {
  MemoryScreen screen(20, 2);
  screen.SetColour(LightRed);
  screen.WriteText("ab");
  screen.SetColour(Brown);
  screen.WriteText("cd");
  // Changing the colour alone recolours no cell; Green first shows with the X written below.
  screen.SetColour(Green);
  EXPECT_EQ(screen.ColourAt(1, 1), LightRed);
  EXPECT_EQ(screen.ColourAt(2, 1), LightRed);
  EXPECT_EQ(screen.ColourAt(3, 1), Brown);
  EXPECT_EQ(screen.ColourAt(4, 1), Brown);
  EXPECT_EQ(screen.ColourAt(5, 1), 7);  // not drawn since the screen was blank
  // Moving and overwriting recolours only the cells drawn again.
  screen.MoveCursor(2, 1);
  screen.WriteText("X");
  EXPECT_EQ(screen.Row(1), "aXcd");
  EXPECT_EQ(screen.ColourAt(2, 1), Green);
  EXPECT_EQ(screen.ColourAt(3, 1), Brown);
}

}  // namespace
