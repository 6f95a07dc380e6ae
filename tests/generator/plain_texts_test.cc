// SPDX-License-Identifier: MIT
// The names and comments that the field block finds plain as it takes a
// line in the read buffer, which the field arrays then write without a look
// of their own: the element lines must be those the arrays' own look gives,
// whichever path read the field, wherever the brace, apostrophe or NUL
// stands, and whatever an earlier table left in the store.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "field_types/field_types.h"
#include "generator/field_arrays.h"
#include "reader/field_block.h"
#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

// The element lines of the names and the types array (the second and the
// second after the blank line) of the fields read from `definition`, as
// read and with the store's marks taken away (the arrays' own look).
struct ElementLines {
  std::vector<std::string> AsRead;
  std::vector<std::string> Looked;
};

std::vector<std::string> Elements(const std::vector<std::string>& lines) {
  std::vector<std::string> elements;
  for (const std::string& line : lines) {
    if (line.find("TblFld") == std::string::npos && !line.empty()) elements.push_back(line);
  }
  return elements;
}

std::vector<std::string> WriteArrays(const TableDef& table) {
  OpenRun out("");
  WriteFieldArrays(table, out.State().Out);
  return Elements(LinesOf(out.CloseDeclarations()));
}

ElementLines BothWays(TableDef table) {
  ElementLines lines;
  lines.AsRead = WriteArrays(table);
  for (FieldDef& field : table.Fields) field.NamePlain = field.CommentPlain = false;
  lines.Looked = WriteArrays(table);
  return lines;
}

// Reads one field block from `definition` into `state` as a run that writes
// declarations does.
void ReadBlock(RunState& state, std::uint8_t level) {
  state.BlockState = Block::InTable;
  state.Table.Level = level;
  state.MarkPlainTexts = true;
  ReadFieldBlock(state);
}

struct PlainCase {
  std::string Name;
  // The field line, after a first line that the block reads before
  // anything is in the buffer; `level` as the table's.
  std::string Line;
  std::uint8_t Level;
  // The marks the store keeps for the field.
  bool NamePlain;
  bool CommentPlain;
  // Its element line in the names array, blanks as dots.
  std::string NamesLine;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
  *out << c.Name;
}

// Blanks enough to take a line past the 64 characters the buffered path looks at.
const std::string Long(64, ' ');

const std::vector<PlainCase> Cases = {
    {"Plain", "CODE N the code", NoLevel, true, true,
     "··········{··2·}··'CODE·'··{·N·}··);··{··the·code·}"},
    {"BraceInName", "a{b} D note", NoLevel, false, true,
     "··········{··2·}··'a{b}·'··{·D·}··);··{··note·}"},
    {"ApostropheInName", "it's S note", NoLevel, false, true,
     "··········{··2·}··'it''s·'··{·S·}··);··{··note·}"},
    {"BarInNameIsLookedAt", "a|b N", NoLevel, false, true, "··········{··2·}··'a|b··'··{·N·}··);"},
    {"BraceInComment", "CODE N see {x}", NoLevel, true, false,
     "··········{··2·}··'CODE·'··{·N·}··);··{··see·(x)·}"},
    {"ApostropheInCommentIsLookedAt", "CODE N it's", NoLevel, true, false,
     "··········{··2·}··'CODE·'··{·N·}··);··{··it's·}"},
    {"BraceInTypeWord", "CODE N{ x", NoLevel, true, false,
     "··········{··2·}··'CODE·'··{·N·}··);··{··x·}"},
    {"BraceInLengthWordLeavesTheLine", "CODE A 1{ x", NoLevel, false, false,
     "··········{··2·}··'CODE·'··{·A1{·}··);"},
    {"BraceAtTheNamesLastKeptCharacter", std::string(24, 'n') + "} N x", NoLevel, false, true,
     "··········{··2·}··'" + std::string(24, 'n') + "}'··{·N·}··);··{··x·}"},
    {"BraceAtThe31stCharacterPastTheCut", std::string(30, 'n') + "{ N x", NoLevel, false, true,
     "··········{··2·}··'" + std::string(25, 'n') + "······'··{·N·}··);··{··x·}"},
    {"BraceAtTheComments49thCharacter",
     "C N " + std::string(20, 'c') + " " + std::string(27, 'c') + "{", NoLevel, true, false,
     "··········{··2·}··'C····'··{·N·}··);··{··" + std::string(20, 'c') + "·" +
         std::string(27, 'c') + "(·}"},
    {"BraceAtTheComments50thCharacterPastTheCut",
     "C N " + std::string(20, 'c') + " " + std::string(28, 'c') + "}", NoLevel, true, false,
     "··········{··2·}··'C····'··{·N·}··);··{··" + std::string(20, 'c') + "·" +
         std::string(28, 'c') + "·}"},
    {"BraceInALineOfTheGeneralPath", "a{b N" + Long + "{c}", NoLevel, false, false,
     "··········{··2·}··'a{b··'··{·N·}··);··{··(c)·}"},
    {"NulInName", std::string("a\0b N x", 7), NoLevel, false, false,
     "··········{··2·}··'a'#0'b··'··{·N·}··);··{··x·}"},
    {"QuotedNameUnderALevel", "\"a {b\" N x", 4, false, false,
     "··········{··2·}··'a·{b·'··{·N·}··);··{··x·}"},
    {"PlainUnderALevel", "CODE N x", 4, true, true, "··········{··2·}··'CODE·'··{·N·}··);··{··x·}"},
};

class PlainTexts : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainTexts, GiveTheElementLinesOfTheArraysOwnLook) {
  const PlainCase& c = GetParam();
  OpenRun run("first N\r\n" + c.Line + "\r\n~END\r\n");
  RunState& state = run.State();
  ReadBlock(state, c.Level);
  ASSERT_EQ(state.Table.FieldCount, 2) << state.ErrorCode;
  EXPECT_EQ(state.Table.Field(2).NamePlain, c.NamePlain);
  EXPECT_EQ(state.Table.Field(2).CommentPlain, c.CommentPlain);
  ElementLines lines = BothWays(state.Table);
  ASSERT_EQ(lines.AsRead.size(), 4u);
  EXPECT_EQ(lines.AsRead, lines.Looked);
  EXPECT_EQ(lines.AsRead[1], Dots(c.NamesLine));
}

INSTANTIATE_TEST_SUITE_P(Fields, PlainTexts, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PlainCase>& param) {
                           return param.param.Name;
                         });

// A field the general path reads into a place of the store that a plain
// field of an earlier table held is looked at again: the marks are the
// field's own.
TEST(PlainTextsOfAnEarlierTable, AreNotKeptByAFieldTheGeneralPathReads) {
  OpenRun run("first N\r\nCODE N plain\r\n~END\r\nfirst N\r\na{b N" + Long + "{c}\r\n~END\r\n");
  RunState& state = run.State();
  ReadBlock(state, NoLevel);
  ASSERT_TRUE(state.Table.Field(2).NamePlain);
  ReadBlock(state, NoLevel);
  ASSERT_EQ(state.Table.FieldCount, 2);
  ElementLines lines = BothWays(state.Table);
  EXPECT_EQ(lines.AsRead, lines.Looked);
  ASSERT_EQ(lines.AsRead.size(), 4u);
  EXPECT_EQ(lines.AsRead[3], Dots("··········{··2·}··{·a(b···}··'N'··);··{··(c)·}"));
}

// A run that writes no declarations does not look: the fields it takes in
// the buffer are left "may hold", whatever an earlier table left there.
TEST(PlainTextsOfARunWithoutDeclarations, AreLeftMayHold) {
  OpenRun run("first N\r\nCODE N plain\r\n~END\r\nfirst N\r\nCODE N plain\r\n~END\r\n");
  RunState& state = run.State();
  ReadBlock(state, NoLevel);
  ASSERT_TRUE(state.Table.Field(2).NamePlain && state.Table.Field(2).CommentPlain);
  state.BlockState = Block::InTable;
  state.MarkPlainTexts = false;
  ReadFieldBlock(state);
  ASSERT_EQ(state.Table.FieldCount, 2);
  EXPECT_FALSE(state.Table.Field(2).NamePlain);
  EXPECT_FALSE(state.Table.Field(2).CommentPlain);
}

}  // namespace
