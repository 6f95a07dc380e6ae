// SPDX-License-Identifier: MIT
#include "reader/table_header.h"

#include <gtest/gtest.h>

#include <string>

#include "field_types/field_types.h"
#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

// A run state with no file behind it: the handlers only read Params.
class HeaderTest : public testing::Test {
 protected:
  // Run is declared before State, so it is built first and State can refer into it. Every helper
  // and every test then works on this one run state.
  HeaderTest() : Run(""), State(Run.State()) {}

  // Goes straight to the handler and resets nothing first. A test that calls it twice has to set
  // BlockState back to Idle itself, or the second call counts as a NAME inside an open table.
  void Name(std::string_view params) {
    State.Reader.Params = params;
    StartTable(State);
  }
  void Index(std::string_view params) {
    State.Reader.Params = params;
    AddIndexRequests(State);
  }
  void Level(std::string_view params) {
    State.Reader.Params = params;
    TakeLevel(State);
  }

  // Six INDEX lines of twenty names.
  void Index120() {
    // One INDEX line yields at most twenty names, so six lines are needed. The 120 requests leave
    // room for exactly eight more before the limit of 128.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "k ";
    for (int line = 0; line < 6; ++line) Index(twenty);
  }

  OpenRun Run;
  RunState& State;
};

std::string Dashes(std::size_t count) {
  // The parentheses matter: with braces the two arguments would be taken as a list of characters,
  // not as a count and a fill character.
  return std::string(count, '-');
}

TEST_F(HeaderTest, NameAloneGivesAnEmptyDescription) {
  Name("CUST");
  EXPECT_EQ(State.BlockState, Block::InTable);
  EXPECT_EQ(State.ErrorCode, NoDiagnostic);
  EXPECT_EQ(State.Table.TableName.View(), "CUST");
  // The two blanks after the hyphen stand on either side of an empty description. The width is 1 +
  // 17 + 18 + 41 + 1 = 78.
  EXPECT_EQ(State.Table.BannerLine.View(),
            "{" + Dashes(17) + " Paradox Table -  " + Dashes(41) + "}");
}

TEST_F(HeaderTest, DescriptionIsTheRestAfterTheBlanks) {
  Name("CUST   Customer master file");
  EXPECT_EQ(State.Table.TableName.View(), "CUST");
  // StartTable also shortens Params itself: once the name and the blanks after it are taken off,
  // only the description remains there.
  EXPECT_EQ(State.Reader.Params.View(), "Customer master file");
  EXPECT_EQ(State.Table.BannerLine.View(),
            "{" + Dashes(17) + " Paradox Table - Customer master file " + Dashes(21) + "}");
}

TEST_F(HeaderTest, BannerKeepsItsClosingBraceForAnyDescription) {
  // The title takes 17 characters, the description and a closing blank, out of 59 places. 40
  // characters leave one dash and 41 leave none; at 42 the closing blank is cut off, and beyond
  // that the description loses its end.
  const struct {
    std::size_t DescriptionLength;
    std::size_t DashesAfter;
  } cases[] = {{0, 41}, {40, 1}, {41, 0}, {42, 0}, {50, 0}, {200, 0}};
  for (const auto& c : cases) {
    std::string description;
    for (std::size_t i = 0; i < c.DescriptionLength; ++i)
      description += static_cast<char>('a' + i % 26);
    Name(description.empty() ? std::string("T") : "T " + description);
    const auto& banner = State.Table.BannerLine;
    // An ASSERT, because the checks below index up to the last position. At() counts from 1, so
    // At(78) is the last character, while the offsets into View() count from 0: position 19 is
    // offset 18.
    ASSERT_EQ(banner.Length(), 78u) << c.DescriptionLength;
    EXPECT_EQ(banner.At(78), '}') << c.DescriptionLength;
    // The title runs from position 19 up to position 77 at most.
    std::string title = (" Paradox Table - " + description + " ").substr(0, 59);
    EXPECT_EQ(banner.View().substr(18, title.size()), title) << c.DescriptionLength;
    EXPECT_EQ(banner.View().substr(0, 18), "{" + Dashes(17));
    EXPECT_EQ(banner.View().substr(18 + title.size()), Dashes(c.DashesAfter) + "}");
    // Without this the next case's NAME would be refused as one inside an open table.
    State.BlockState = Block::Idle;
  }
}

TEST_F(HeaderTest, EmptyNameIsAccepted) {
  Name("");
  EXPECT_EQ(State.BlockState, Block::InTable);
  EXPECT_EQ(State.ErrorCode, NoDiagnostic);
  EXPECT_TRUE(State.Table.TableName.Empty());
  EXPECT_EQ(State.Table.BannerLine.View(),
            "{" + Dashes(17) + " Paradox Table -  " + Dashes(41) + "}");
}

TEST_F(HeaderTest, NameIsCutTo78Characters) {
  // The name is over-long but otherwise valid, which shows that cutting it raises no diagnostic.
  std::string name(90, 'N');
  Name(name + " desc");
  EXPECT_EQ(State.Table.TableName.View(), name.substr(0, 78));
  EXPECT_EQ(State.ErrorCode, NoDiagnostic);
}

TEST_F(HeaderTest, NameResetsTheTableAndKeepsTheRest) {
  TableDef& table = State.Table;
  table.SaveAll = true;
  table.FieldCount = 5;
  table.KeyCount = 2;
  table.IndexRequestCount = 3;
  table.MaxNameWidth = 9;
  table.MaxLengthWidth = 2;
  // Only the counts go back to zero. The text of a field entry stays, so nothing may read entries
  // beyond FieldCount as part of the new table.
  table.Field(1).FieldName = "OLD";
  table.Terminated = true;
  Name("T");
  EXPECT_FALSE(table.SaveAll);
  EXPECT_EQ(table.FieldCount, 0);
  EXPECT_EQ(table.KeyCount, 0);
  EXPECT_EQ(table.IndexRequestCount, 0);
  EXPECT_FALSE(table.Terminated);
  EXPECT_EQ(table.MaxNameWidth, 9);
  EXPECT_EQ(table.MaxLengthWidth, 2);
  EXPECT_EQ(table.Field(1).FieldName.View(), "OLD");
}

TEST_F(HeaderTest, NameInsideAnOpenTableRaisesNameBeforeEndAndTouchesNothing) {
  Name("FIRST one");
  State.Table.SaveAll = true;
  // A copy, because View() refers to the banner's own characters: a kept view would change along
  // with the banner and compare equal to it.
  std::string banner(State.Table.BannerLine.View());
  Name("SECOND two");
  EXPECT_EQ(State.ErrorCode, NameBeforeEnd);
  // The refused NAME also closes the table that was open, although the contents of that table stay
  // as they were.
  EXPECT_EQ(State.BlockState, Block::Idle);
  EXPECT_EQ(State.Table.TableName.View(), "FIRST");
  EXPECT_EQ(State.Table.BannerLine.View(), banner);
  EXPECT_TRUE(State.Table.SaveAll);
}

TEST_F(HeaderTest, NameMustBeginAPascalIdentifier) {
  // Many of the bad names use the characters just outside the valid ranges: @ and [ around the
  // capitals, the backquote and { around the small letters, / and : around the digits. A range
  // check that is off by one fails here.
  const struct {
    std::string Name;
    bool Valid;
  } cases[] = {
      {"CUST", true},    {"_x9", true},  {"a_B_1", true},      {"", true},       {"CUST.DB", false},
      {"9LIVES", false}, {"A-B", false}, {"\xe9t\xe9", false}, {"x$", false},    {"{X}", false},
      {"O'Neil", false}, {"_", true},    {"Zz9_", true},       {"a@", false},    {"a[", false},
      {"a`", false},     {"a{", false},  {"@a", false},        {"`a", false},    {"9", false},
      {"a/", false},     {"a:", false},  {"a\x7f", false},     {"a\x80", false},
  };
  for (const auto& c : cases) {
    State.BlockState = Block::Idle;
    // Cleared for each case, so that a code raised by the case before cannot pass for this one's.
    State.ErrorCode = NoDiagnostic;
    Name(c.Name.empty() ? c.Name : c.Name + " description");
    EXPECT_EQ(State.ErrorCode, c.Valid ? NoDiagnostic : InvalidTableName) << c.Name;
    // The table is opened and named all the same: the report names it.
    EXPECT_EQ(State.BlockState, Block::InTable) << c.Name;
    EXPECT_EQ(State.Table.TableName.View(), c.Name) << c.Name;
  }
}

TEST_F(HeaderTest, IndexOutsideATableRaisesIndexOutsideTableAndRecordsNothing) {
  for (Block state : {Block::Idle, Block::EndSeen}) {
    State.BlockState = state;
    State.ErrorCode = NoDiagnostic;
    Index("a b");
    EXPECT_EQ(State.ErrorCode, IndexOutsideTable);
    EXPECT_EQ(State.Table.IndexRequestCount, 0);
  }
}

TEST_F(HeaderTest, IndexLinesAddUpInOrderWithCaseKept) {
  Name("T");
  // Marks every entry after NAME has run, so that a zero found later can only come from an INDEX
  // line. Six requests clear entries 0 to 5, and entry 6 keeps its 7.
  State.Table.KeyFieldList.fill(7);
  Index("custNo   Date");
  Index("");
  Index("a, b");
  Index("ThisIndexNameIsLongerThan25Chars more");
  TableDef& table = State.Table;
  ASSERT_EQ(table.IndexRequestCount, 6);
  // Only blanks separate names, so the comma stays in "a,". The long name is cut to 25 characters,
  // and the word after it is still taken as a name of its own.
  const char* expected[] = {"custNo", "Date", "a,", "b", "ThisIndexNameIsLongerThan", "more"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(table.IndexRequests[i].View(), expected[i]);
    EXPECT_EQ(table.KeyFieldList[i], 0) << i;
  }
  EXPECT_EQ(table.KeyFieldList[6], 7);
  EXPECT_EQ(State.ErrorCode, NoDiagnostic);
  EXPECT_EQ(State.BlockState, Block::InTable);
}

TEST_F(HeaderTest, IndexTakesTwentyWordsOfALine) {
  Name("T");
  std::string line;
  for (int i = 1; i <= 25; ++i) line += Numbered("k", i) + " ";
  Index(line);
  EXPECT_EQ(State.Table.IndexRequestCount, 20);
  EXPECT_EQ(State.Table.IndexRequests[19].View(), "k20");
}

TEST_F(HeaderTest, IndexRequest129RaisesTooManyKeysAndTheRestIsNotRecorded) {
  Name("T");
  Index120();
  Index("a b c d e f g h");  // 128
  EXPECT_EQ(State.ErrorCode, NoDiagnostic);
  EXPECT_EQ(State.Table.IndexRequestCount, 128);
  EXPECT_EQ(State.Table.IndexRequests[127].View(), "h");
  // "over" would be request 129. It raises the error, and the last entry still being "h" shows
  // that it did not overwrite a neighbour.
  Index("over more");
  EXPECT_EQ(State.ErrorCode, TooManyKeys);
  EXPECT_EQ(State.Table.IndexRequestCount, 128);
  EXPECT_EQ(State.Table.IndexRequests[127].View(), "h");
}

TEST_F(HeaderTest, IndexLineCrossingTheLimitKeepsTheNamesBeforeIt) {
  Name("T");
  Index120();
  // The names a to h become requests 121 to 128, and i is the first one too many. What the line
  // recorded before the error is not taken back.
  Index("a b c d e f g h i j");
  EXPECT_EQ(State.ErrorCode, TooManyKeys);
  EXPECT_EQ(State.Table.IndexRequestCount, 128);
  EXPECT_EQ(State.Table.IndexRequests[127].View(), "h");
}

// A LEVEL outside a table holds for the tables after it, each NAME taking
// the one in force; a bad level word is told at once (16), terminates
// nothing, and leaves the level as it was.
TEST_F(HeaderTest, LevelHoldsForTheTablesAfterIt) {
  Name("Plain");
  EXPECT_EQ(State.Table.Level, NoLevel);
  // LEVEL is refused inside a table, so the table opened above has to be closed first.
  State.BlockState = Block::Idle;
  for (std::uint8_t level : {3, 4, 5, 7}) {
    Level(std::to_string(level));
    EXPECT_EQ(State.LevelInForce, level);
    Name("T");
    EXPECT_EQ(State.Table.Level, level);
    State.BlockState = Block::Idle;
  }
  // The parameter has to be exactly one of the accepted digits: a leading zero, a sign, a second
  // digit or a second word makes it invalid. The 7 expected below is the last level the loop above
  // set.
  for (std::string word : {"", "6", "05", "5 7", "x", "55", "+5"}) {
    std::int64_t errors = State.Reader.Report.Errors;
    Level(word);
    EXPECT_EQ(State.Reader.Report.Errors, errors + 1) << word;
    // The report's error count is the only trace of a bad level word. ErrorCode, which the other
    // handlers set, stays clear.
    EXPECT_EQ(State.ErrorCode, NoDiagnostic) << word;
    EXPECT_EQ(State.BlockState, Block::Idle) << word;
    EXPECT_EQ(State.LevelInForce, 7) << word;
  }
  EXPECT_EQ(DiagnosticText(InvalidLevel, "").View(), "LEVEL COMMAND level is not 3, 4, 5 or 7");
}

TEST_F(HeaderTest, LevelInsideATableRaisesLevelInsideTable) {
  Name("T");
  Level("5");
  EXPECT_EQ(State.ErrorCode, LevelInsideTable);
  EXPECT_EQ(State.BlockState, Block::Idle);
  EXPECT_EQ(State.LevelInForce, NoLevel);
  EXPECT_EQ(DiagnosticText(LevelInsideTable, "").View(), "LEVEL COMMAND found inside a table");
}

// Under a LEVEL a key name may be quoted, as a field name may; without one
// a quote is an ordinary character.
TEST_F(HeaderTest, QuotedKeyNamesUnderALevel) {
  Name("T");
  Index("\"Customer #\" Date");
  EXPECT_EQ(State.Table.IndexRequests[0].View(), "\"Customer");
  State.BlockState = Block::Idle;
  // The level has to come before the NAME, since a table takes the level in force when it is
  // opened.
  Level("5");
  Name("T");
  // Within quotes a blank belongs to the name and a doubled quote stands for one quote, so the
  // last word gives Say "hi". The count of 3 also shows that NAME dropped the requests of the
  // table before.
  Index("\"Customer #\" Date \"Say \"\"hi\"\"\"");
  ASSERT_EQ(State.ErrorCode, NoDiagnostic);
  ASSERT_EQ(State.Table.IndexRequestCount, 3);
  EXPECT_EQ(State.Table.IndexRequests[0].View(), "Customer #");
  EXPECT_EQ(State.Table.IndexRequests[1].View(), "Date");
  EXPECT_EQ(State.Table.IndexRequests[2].View(), "Say \"hi\"");
  // The quote before b is never closed. Unlike a line that crosses the limit, this one records
  // nothing at all, not even the valid "a" in front.
  Index("a \"b c");
  EXPECT_EQ(State.ErrorCode, InvalidQuotedName);
  EXPECT_EQ(State.ErrorField.View(), "\"b");
  EXPECT_EQ(State.Table.IndexRequestCount, 3);
}

}  // namespace
