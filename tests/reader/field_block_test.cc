// SPDX-License-Identifier: MIT
#include "reader/field_block.h"

#include <gtest/gtest.h>

#include <string>

#include "field_types/field_types.h"
#include "reader/record_reader.h"
#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

// A length word reads as an optional single sign, then an optional $, then at least one digit of
// the chosen base and nothing else. So +$ff gives 255, while $-1 fails because its sign comes
// after the $, and 1E fails because hexadecimal digits need the $. Reading does not judge the
// range: 0, -5 and 256 all read.
TEST(ReadLengthWord, ReadsSignedDecimalAndHexadecimalWords) {
  const struct {
    std::string Word;
    bool Reads;
    long long Value;
  } cases[] = {
      {"30", true, 30},
      {"030", true, 30},
      {"0030", true, 30},
      {"+30", true, 30},
      {"-5", true, -5},
      {"$1E", true, 30},
      {"$1e", true, 30},
      {"+$ff", true, 255},
      {"-$1", true, -1},
      {"0", true, 0},
      {"256", true, 256},
      {"$100", true, 256},
      {"00000000000000000000000000001", true, 1},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"+$", false, 0},
      {"1E", false, 0},
      {"30x", false, 0},
      {"++3", false, 0},
      {"+-3", false, 0},
      {"3+", false, 0},
      {"$$1", false, 0},
      {"1$", false, 0},
      {"$G", false, 0},
      {" 3", false, 0},
      {"3.0", false, 0},
      {"$-1", false, 0},
  };
  for (const auto& c : cases) {
    // The value starts as a number no row expects, so a call that returns true without setting it
    // shows up. After a word that does not read, the value is left unchecked and no caller may
    // count on it from this test.
    long long value = -999;
    ASSERT_EQ(ReadLengthWord(c.Word, value), c.Reads) << "'" << c.Word << "'";
    if (c.Reads) {
      EXPECT_EQ(value, c.Value) << "'" << c.Word << "'";
    }
  }
}

// For words too big for a long long only the side of the range counts: the result must stay above
// 255 or below 1, so that a later range check refuses it. The exact number is left open.
TEST(ReadLengthWord, KeepsHugeValuesAboveTheLimit) {
  long long value = 0;
  ASSERT_TRUE(ReadLengthWord("99999999999999999999999999999999", value));
  EXPECT_GT(value, 255);
  ASSERT_TRUE(ReadLengthWord("-99999999999999999999999999999999", value));
  EXPECT_LT(value, 1);
  ASSERT_TRUE(ReadLengthWord("$FFFFFFFFFFFFFFFFFFFFFFFFFF", value));
  EXPECT_GT(value, 255);
  // A value that wraps a 64-bit number to something small must still be too big.
  ASSERT_TRUE(ReadLengthWord("18446744073709551617", value));  // 2^64 + 1
  EXPECT_GT(value, 255);
  // The low 64 bits of this word are $1E, so a sum that wrapped would give 30 and pass as a good
  // length.
  ASSERT_TRUE(ReadLengthWord("$10000000000000001E", value));
  EXPECT_GT(value, 255);
}

// Runs a field block on the lines after FIELDS, inside an open table.
class FieldBlockTest : public testing::Test {
 protected:
  // `level`: the table's LEVEL, NoLevel for a definition without one.
  void Read(const std::string& lines, std::uint8_t level = NoLevel) {
    // Each call replaces the run, so the rows of a loop share no fields, widths or error code. The
    // text starts right after the FIELDS line, which makes its first line number 1.
    Run = std::make_unique<OpenRun>(lines);
    RunState& state = Run->State();
    // Without an open table ReadFieldBlock raises FieldsOutsideTable and reads no line.
    state.BlockState = Block::InTable;
    state.Table.Level = level;
    ReadFieldBlock(state);
  }
  // The reference points into the present run and dies with it at the next Read, so the tests call
  // State() afresh instead of keeping it.
  RunState& State() { return Run->State(); }
  // Fields are numbered from 1, hence the i + 1 in the loops below.
  const FieldDef& Field(std::size_t number) { return State().Table.Field(number); }

  // Empty until Read or the test itself makes a run; State and Field must not be called before
  // that. Tests that need another block state, old counts or keys waiting make the run themselves
  // and call ReadFieldBlock directly.
  std::unique_ptr<OpenRun> Run;
};

// The lines mix the cases: a type in small letters is stored as a capital, the rest of a type word
// is dropped (Date gives D and leaves " of sale"), and a field without a comment keeps an empty
// one, with no blank.
TEST_F(FieldBlockTest, StoresEachFieldLine) {
  Read(
      "CUSTNO N Customer number\r\nNAME a 30  Customer   name\r\nAmount $\r\n"
      "When Date of sale\r\nQty short\r\n~END\r\n");
  ASSERT_EQ(State().Table.FieldCount, 5);
  EXPECT_EQ(State().BlockState, Block::EndSeen);
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
  const struct {
    std::string Name, Type, Length, Comment;
  } expected[] = {
      {"CUSTNO", "N", "", " Customer number"},
      {"NAME", "A", "30", " Customer name"},
      {"Amount", "$", "", ""},
      {"When", "D", "", " of sale"},
      {"Qty", "S", "", ""},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Field(i + 1).FieldName.View(), expected[i].Name) << i + 1;
    EXPECT_EQ(Field(i + 1).TypeCode.View(), expected[i].Type) << i + 1;
    EXPECT_EQ(Field(i + 1).LengthCode.View(), expected[i].Length) << i + 1;
    EXPECT_EQ(Field(i + 1).FieldComment.View(), expected[i].Comment) << i + 1;
  }
  // CUSTNO and Amount are the widest names with 6 characters, and 30 is the only length, with 2.
  EXPECT_EQ(State().Table.MaxNameWidth, 6);
  EXPECT_EQ(State().Table.MaxLengthWidth, 2);
}

TEST_F(FieldBlockTest, TakesTheTypeFromTheFirstCharacterOfItsWord) {
  Read("a Number\r\nb alpha 12\r\nc $Money\r\nd s\r\n~END\r\n");
  ASSERT_EQ(State().Table.FieldCount, 4);
  EXPECT_EQ(Field(1).TypeCode.View(), "N");
  EXPECT_EQ(Field(2).TypeCode.View(), "A");
  EXPECT_EQ(Field(2).LengthCode.View(), "12");
  EXPECT_EQ(Field(3).TypeCode.View(), "$");
  EXPECT_EQ(Field(4).TypeCode.View(), "S");
}

// A valid word of up to three plain digits is stored as written, zeros in front included (030,
// 007). A sign, a $ or more than three digits makes the value be written anew, so 0030 and $1E
// both become 30. Among the refused, / and : are the characters next to 0 and 9 in ASCII, and
// 18446744073709551646 is 2^64 + 30, which would wrap to 30.
TEST_F(FieldBlockTest, LengthWordIsCheckedAndStored) {
  const struct {
    std::string Word;
    bool Valid;
    std::string Stored;
  } cases[] = {
      {"30", true, "30"},
      {"030", true, "030"},
      {"1", true, "1"},
      {"255", true, "255"},
      {"+30", true, "30"},
      {"$1E", true, "30"},
      {"0030", true, "30"},
      {"$ff", true, "255"},
      {"00000255", true, "255"},
      {"+$0A", true, "10"},
      {"007", true, "007"},
      {"9", true, "9"},
      {"5x", false, ""},
      {"x5", false, ""},
      {"2:", false, ""},
      {"/5", false, ""},
      {"-5", false, ""},
      {"1E", false, ""},
      {"30x", false, ""},
      {"0", false, ""},
      {"256", false, ""},
      {"000", false, ""},
      {"$0", false, ""},
      {"$100", false, ""},
      {"99999999999999999999999", false, ""},
      {"18446744073709551646", false, ""},
  };
  for (const auto& c : cases) {
    Read("F A " + c.Word + " note\r\n~END\r\n");
    EXPECT_EQ(State().ErrorCode, c.Valid ? NoDiagnostic : InvalidTypeCode) << c.Word;
    // After an invalid length the stored field is left open; only the error code is checked.
    if (!c.Valid) continue;
    EXPECT_EQ(Field(1).LengthCode.View(), c.Stored) << c.Word;
    // The width follows the stored text and not the word in the line: 00000255 counts 3, not 8.
    EXPECT_EQ(State().Table.MaxLengthWidth, c.Stored.size()) << c.Word;
    EXPECT_EQ(Field(1).FieldComment.View(), " note") << c.Word;
  }
}

TEST_F(FieldBlockTest, LengthWordIsReadWhereverItStartsInALongLine) {
  // Near the end of a line of up to 255 characters, fewer than three
  // characters of the line's room may follow the length word's start.
  for (const std::string word : {"7", "12", "030", "255", "256", "0"}) {
    // The word begins at index start, counted from 0, after the three characters of F A and start
    // - 3 blanks. The bound lets the longest line be exactly 255: a word of one digit moves up to
    // index 254, one of three up to 252.
    for (std::size_t start = 240; start + word.size() <= Str255::MaxLength; ++start) {
      Read("F A" + std::string(start - 3, ' ') + word + "\r\n~END\r\n");
      // Both refused words lie just outside 1 to 255, so a digit lost or picked up at the line's
      // end would change the outcome.
      bool valid = word != "256" && word != "0";
      EXPECT_EQ(State().ErrorCode, valid ? NoDiagnostic : InvalidTypeCode) << word << start;
      if (valid) {
        EXPECT_EQ(Field(1).LengthCode.View(), word) << start;
      }
    }
  }
}

// A missing length gives the same diagnostic as a bad one. The table stays open and the words of
// the line stay readable, so a report can still name the field F.
TEST_F(FieldBlockTest, AlphanumericWithoutLengthRaisesInvalidTypeCode) {
  Read("F A\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, InvalidTypeCode);
  EXPECT_EQ(State().BlockState, Block::InTable);
  EXPECT_EQ(State().Words(1), "F");
}

TEST_F(FieldBlockTest, UnknownTypeRaisesInvalidTypeCodeAndStopsTheBlock) {
  Read("good N\r\nbad Q comment\r\nnever N\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, InvalidTypeCode);
  EXPECT_EQ(State().BlockState, Block::InTable);
  // The faulty field has been counted; the words of its line are still there.
  EXPECT_EQ(State().Table.FieldCount, 2);
  EXPECT_EQ(State().Words(1), "bad");
  // The block stops on the faulty line; the one after it has not been read.
  EXPECT_EQ(State().Reader.LineNumber.Value(), 2);
}

// The name's width is taken before the words are counted, so a line that adds no field still
// widens the column to its 25 characters. FieldCount stays at 1, unlike after an unknown type,
// where the faulty field is counted.
TEST_F(FieldBlockTest, OneWordLineRaisesTooFewParametersAfterCountingItsWidth) {
  Read("a N\r\nLongFieldNameWithoutAType\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, TooFewParameters);
  EXPECT_EQ(State().BlockState, Block::InTable);
  EXPECT_EQ(State().Table.FieldCount, 1);
  EXPECT_EQ(State().Table.MaxNameWidth, 25);
  EXPECT_EQ(State().Words(1), "LongFieldNameWithoutAType");
}

// The name is stored and measured before its type is judged. Its 30 characters count in full
// towards the width, while the stored name is cut to 25.
TEST_F(FieldBlockTest, NameWidthCountsTheWholeWordOfAFaultyLine) {
  Read("short N\r\nAFieldNameOfThirtyCharactersXY Q\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, InvalidTypeCode);
  EXPECT_EQ(State().Table.MaxNameWidth, 30);
  EXPECT_EQ(Field(2).FieldName.View(), "AFieldNameOfThirtyCharact");
}

// Two cuts follow each other: any word is held to 31 characters, which is what the width sees, and
// the name is then cut to 25 for the field.
TEST_F(FieldBlockTest, LongNameIsCutTo25WhileItsWidthCountsUpTo31) {
  std::string name(40, 'x');
  Read(name + " N\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
  EXPECT_EQ(Field(1).FieldName.View(), name.substr(0, 25));
  EXPECT_EQ(State().Table.MaxNameWidth, 31);
}

// Only blanks part words, so a tab stays inside its word. Runs of blanks shrink to one, a word
// past 31 characters is cut, and the comment starts with a blank whenever it has a word.
TEST_F(FieldBlockTest, CommentKeepsEachWordWithOneBlankBeforeIt) {
  const std::string long40(40, 'w');
  const struct {
    std::string Line, Comment;
  } cases[] = {
      {"f N one two three", " one two three"},
      {"f N one two  three four", " one two three four"},
      {"f N   one  two   three", " one two three"},
      {"f A 5 x  y z", " x y z"},
      {"f A 5  x", " x"},
      {"f N " + long40 + " next", " " + long40.substr(0, 31) + " next"},
      {"f N a " + long40 + " b", " a " + long40.substr(0, 31) + " b"},
      {"f N a\tb c", " a\tb c"},
  };
  for (const auto& c : cases) {
    Read(c.Line + "\r\n~END\r\n");
    ASSERT_EQ(State().Table.FieldCount, 1) << c.Line;
    EXPECT_EQ(Field(1).FieldComment.View(), c.Comment) << c.Line;
  }
}

TEST_F(FieldBlockTest, CommentIsTheSameWhereverItsWordsStandFurtherApartOrAreCut) {
  // Eighteen comment words (the line's twenty): two blanks before one of
  // them, or one of them longer than 31 characters, at every place; the
  // comment keeps each word cut to 31 with one blank before it, cut to 50.
  const std::string long40(40, 'L');
  for (std::size_t at = 0; at < 18; ++at) {
    for (int variant = 0; variant < 2; ++variant) {
      std::string line = "f N";
      std::string comment;
      for (std::size_t k = 0; k < 18; ++k) {
        std::string word(1, static_cast<char>('a' + k));
        if (k == at && variant == 1) word = long40;
        line += (k == at && variant == 0 ? "  " : " ") + word;
        comment += " " + word.substr(0, 31);
      }
      Read(line + "\r\n~END\r\n");
      ASSERT_EQ(State().Table.FieldCount, 1) << line;
      // Eighteen words of one letter make 36 characters and stay whole. With the long word among
      // them the comment would be 17 * 2 + 32 = 66 and is cut: with the long word last, 34
      // characters come before it, then a blank and 15 of its letters fill the 50.
      EXPECT_EQ(Field(1).FieldComment.View(), comment.substr(0, 50)) << line;
    }
  }
}

TEST_F(FieldBlockTest, NameIsKeptWhereverItStartsInALongLine) {
  // Near the end of a line of up to 255 characters the line's room has
  // fewer than 25 characters left after the name's start.
  for (std::size_t lead = 215; lead <= 245; ++lead) {
    // The name starts at index lead, which leaves 255 - lead characters of room: 40 at the first
    // step, 25 at lead 230 and 10 at the last, so both sides of the name's 25 are covered.
    Read(std::string(lead, ' ') + "Name N\r\n~END\r\n");
    ASSERT_EQ(State().Table.FieldCount, 1) << lead;
    EXPECT_EQ(Field(1).FieldName.View(), "Name") << lead;
  }
}

TEST_F(FieldBlockTest, CommentIsKeptWhereverItStartsInALongLine) {
  // A comment is taken from the line as one piece when it can be: near the
  // end of a line of up to 255 characters as well, where the line's room
  // has fewer than 50 characters left after the comment's start.
  for (std::size_t lead = 190; lead <= 245; ++lead) {
    std::string line = "f N" + std::string(lead, ' ') + "ab cd";
    Read(line + "\r\n~END\r\n");
    ASSERT_EQ(State().Table.FieldCount, 1) << lead;
    EXPECT_EQ(Field(1).FieldComment.View(), " ab cd") << lead;
  }
  std::string full = "f N" + std::string(200, ' ') + std::string(52, 'c');
  ASSERT_EQ(full.size(), 255u);
  Read(full + "\r\n~END\r\n");
  // The 52 letters are one word, so the cut to 31 comes before the comment's own limit of 50
  // matters.
  EXPECT_EQ(Field(1).FieldComment.View(), " " + std::string(31, 'c'));
}

// In the second line four words with their blanks take 48 characters, so only a blank and one
// digit of the fifth fit in 50. In the third, c, A and 5 are words too: the twentieth word is 20,
// and 21 and 22 are lost although there is room.
TEST_F(FieldBlockTest, CommentHasSingleBlanksIsCutAt50AndLosesWordsAfterTheTwentieth) {
  Read(
      "a N  one   two  three\r\n"
      "b N 12345678901 12345678901 12345678901 12345678901 12345678901\r\n"
      "c A 5 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22\r\n"
      "~END\r\n");
  ASSERT_EQ(State().Table.FieldCount, 3);
  EXPECT_EQ(Field(1).FieldComment.View(), " one two three");
  EXPECT_EQ(Field(2).FieldComment.View(),
            std::string(" 12345678901 12345678901 12345678901 12345678901 1"));
  EXPECT_EQ(Field(3).FieldComment.View(), " 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
}

TEST_F(FieldBlockTest, EndClosesTheBlock) {
  Read("a N\r\n~end\r\nafter N\r\n");
  EXPECT_EQ(State().BlockState, Block::EndSeen);
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
  EXPECT_EQ(State().Reader.CommandWord.View(), "END");
  EXPECT_EQ(State().Reader.LineNumber.Value(), 2);
}

TEST_F(FieldBlockTest, EofInsideTheBlockRaisesUnexpectedEndOfFile) {
  Read("a N\r\n~EOF\r\nafter N\r\n");
  // The table stays open until the driver reports it; the reader tells that
  // the definitions have ended.
  EXPECT_EQ(State().BlockState, Block::InTable);
  EXPECT_EQ(State().ErrorCode, UnexpectedEndOfFile);
  EXPECT_EQ(State().Reader.CommandWord.View(), "EOF");
  EXPECT_TRUE(State().Reader.EofRead);
}

// With no field stored, ~EOF gives NoFieldData instead of UnexpectedEndOfFile. The comment line
// adds no field but counts as a line, so the number is 2.
TEST_F(FieldBlockTest, EofBeforeAnyFieldRaisesNoFieldData) {
  Read("* no field yet\r\n~EOF\r\nafter N\r\n");
  EXPECT_TRUE(State().Reader.EofRead);
  EXPECT_EQ(State().Reader.LineNumber.Value(), 2);
  EXPECT_EQ(State().ErrorCode, NoFieldData);
  EXPECT_EQ(State().Table.FieldCount, 0);
}

// A known command here closes the table (Idle), whereas a faulty field line leaves it open
// (InTable). The command's line has already been read when the error is raised.
TEST_F(FieldBlockTest, OtherCommandInsideTheBlockRaisesCommandInFieldBlock) {
  for (const char* command : {"~NAME X", "~FIELDS", "~INDEX a", "~SAVEALL"}) {
    Read(std::string("a N\r\n") + command + "\r\n~END\r\n");
    EXPECT_EQ(State().BlockState, Block::Idle) << command;
    EXPECT_EQ(State().ErrorCode, CommandInFieldBlock) << command;
    EXPECT_EQ(State().Reader.LineNumber.Value(), 2) << command;
  }
}

// The run is made by hand because Read would open a table. The count of 3 and line number 0 show
// that the check comes before the counts are reset and before any line is read.
TEST_F(FieldBlockTest, OutsideATableRaisesFieldsOutsideTableAndReadsNothing) {
  Run = std::make_unique<OpenRun>("a N\r\n~END\r\n");
  State().Table.FieldCount = 3;
  ReadFieldBlock(State());
  EXPECT_EQ(State().ErrorCode, FieldsOutsideTable);
  EXPECT_EQ(State().BlockState, Block::Idle);
  EXPECT_EQ(State().Table.FieldCount, 3);
  EXPECT_EQ(State().Reader.LineNumber.Value(), 0);
}

// Old values larger than the new ones show a true reset: a maximum carried over would stay at 20
// and 3 instead of 1 and 0.
TEST_F(FieldBlockTest, StartsTheWidthsAfresh) {
  Run = std::make_unique<OpenRun>("a N\r\n~END\r\n");
  State().BlockState = Block::InTable;
  State().Table.FieldCount = 9;
  State().Table.MaxNameWidth = 20;
  State().Table.MaxLengthWidth = 3;
  ReadFieldBlock(State());
  EXPECT_EQ(State().Table.FieldCount, 1);
  EXPECT_EQ(State().Table.MaxNameWidth, 1);
  EXPECT_EQ(State().Table.MaxLengthWidth, 0);
}

// A file that ends without ~END or ~EOF raises nothing in the block itself and leaves the table
// open, so the caller has to look at AtEnd. After the unknown command, z N is not taken as a
// field.
TEST_F(FieldBlockTest, EmptyRecordAtTheEndOfTheFileEndsTheBlock) {
  for (const char* tail : {"", "\r\n\r\n", "* comment\r\n", "~BOGUS\r\nz N\r\n"}) {
    Read(std::string("a N\r\n") + tail);
    EXPECT_EQ(State().ErrorCode, NoDiagnostic) << tail;
    EXPECT_EQ(State().BlockState, Block::InTable) << tail;
    EXPECT_EQ(State().Table.FieldCount, 1) << tail;
    EXPECT_TRUE(AtEnd(State().Reader)) << tail;
  }
}

// The limit is checked after the name's width and before the length is counted: the line leaves a
// width of 13 from LongerName129, but its length 10 leaves MaxLengthWidth at 0.
TEST_F(FieldBlockTest, Field129RaisesTooManyFieldsAndAddsNothing) {
  std::string lines;
  for (int i = 1; i <= 128; ++i) lines += Numbered("f", i) + " N\r\n";
  lines += "LongerName129 A 10\r\n~END\r\n";
  Read(lines);
  EXPECT_EQ(State().ErrorCode, TooManyFields);
  EXPECT_EQ(State().Table.FieldCount, 128);
  EXPECT_EQ(Field(128).FieldName.View(), "f128");
  EXPECT_EQ(State().Words(1), "LongerName129");
  EXPECT_EQ(State().Table.MaxNameWidth, 13);
  EXPECT_EQ(State().Table.MaxLengthWidth, 0);
}

// The number of words is checked before the limit of 128, so a lone word in a full table gets the
// same diagnostic as anywhere else.
TEST_F(FieldBlockTest, OneWordLineAfter128FieldsIsStillTooFewParameters) {
  std::string lines;
  for (int i = 1; i <= 128; ++i) lines += "f N\r\n";
  lines += "lonely\r\n~END\r\n";
  Read(lines);
  EXPECT_EQ(State().ErrorCode, TooFewParameters);
  EXPECT_EQ(State().Table.FieldCount, 128);
}

TEST_F(FieldBlockTest, AcceptsExactly128Fields) {
  std::string lines;
  for (int i = 1; i <= 128; ++i) lines += "f N\r\n";
  Read(lines + "~END\r\n");
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
  EXPECT_EQ(State().BlockState, Block::EndSeen);
  EXPECT_EQ(State().Table.FieldCount, 128);
}

// Esc is no error: the code stays NoDiagnostic, the table stays open and the two fields already
// stored are kept. A caller must test EscapeSeen to tell this from the other ways a block ends.
TEST_F(FieldBlockTest, EscStopsTheBlockAndTheRun) {
  Run = std::make_unique<OpenRun>("a N\r\nb N\r\nc N\r\n~END\r\n");
  State().BlockState = Block::InTable;
  Run->Screen.Keys = {0, 0, EscKey};
  ReadFieldBlock(State());
  EXPECT_TRUE(State().Reader.EscapeSeen);
  EXPECT_EQ(State().Table.FieldCount, 2);
  EXPECT_EQ(State().BlockState, Block::InTable);
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
}

// Under a LEVEL every type of the level is written, its length where it
// takes one, and the comment follows the length.
TEST_F(FieldBlockTest, LevelWritesEveryTypeOfItsFormat) {
  Read(
      "a A 30 alpha\r\nm m 20 memo\r\nb B 1\r\nf F 240\r\no O 5\r\ng G 010\r\ni I long\r\n"
      "p + next\r\nl L\r\nt T\r\ns @ when\r\nc # 2 cents\r\nz # 0\r\ny Y 255\r\nn N\r\n"
      "d D\r\nq S\r\nk $\r\n~END\r\n",
      5);
  ASSERT_EQ(State().ErrorCode, NoDiagnostic);
  const struct {
    std::string Type, Length, Comment;
  } expected[] = {
      {"A", "30", " alpha"}, {"M", "20", " memo"}, {"B", "1", ""},     {"F", "240", ""},
      {"O", "5", ""},        {"G", "010", ""},     {"I", "", " long"}, {"+", "", " next"},
      {"L", "", ""},         {"T", "", ""},        {"@", "", " when"}, {"#", "2", " cents"},
      {"#", "0", ""},        {"Y", "255", ""},     {"N", "", ""},      {"D", "", ""},
      {"S", "", ""},         {"$", "", ""},
  };
  ASSERT_EQ(State().Table.FieldCount, std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Field(i + 1).TypeCode.View(), expected[i].Type) << i + 1;
    EXPECT_EQ(Field(i + 1).LengthCode.View(), expected[i].Length) << i + 1;
    EXPECT_EQ(Field(i + 1).FieldComment.View(), expected[i].Comment) << i + 1;
  }
  EXPECT_EQ(State().Table.MaxLengthWidth, 3);
}

// The length of each type that takes one, in its own range; a missing one
// is diagnostic 7, as for A.
TEST_F(FieldBlockTest, LevelChecksEachTypesLength) {
  const struct {
    std::string Line;
    bool Valid;
  } cases[] = {
      {"x M 240", true}, {"x M 241", false}, {"x M 0", false}, {"x G", false},   {"x # 32", true},
      {"x # 33", false}, {"x # $0", true},   {"x #", false},   {"x Y 1", true},  {"x Y 256", false},
      {"x Y 0", false},  {"x A 255", true},  {"x A 0", false}, {"x B +7", true}, {"x I 5", true},
  };
  for (const auto& row : cases) {
    Read(row.Line + "\r\n~END\r\n", 7);
    EXPECT_EQ(State().ErrorCode, row.Valid ? NoDiagnostic : InvalidTypeCode) << row.Line;
  }
}

// The level is checked before the length: # without a length gives TypeNeedsLevel here, but
// InvalidTypeCode under level 7. ErrorType holds the letter as a capital even when the line has a
// small m.
TEST_F(FieldBlockTest, TypeOfALaterFormatRaisesTypeNeedsLevel) {
  const struct {
    std::uint8_t Level;
    std::string Line;
    char Type;
  } cases[] = {
      {3, "x m 20", 'M'}, {3, "x G 1", 'G'}, {4, "x I", 'I'}, {4, "x + ", '+'}, {4, "x #", '#'},
  };
  for (const auto& row : cases) {
    Read(row.Line + "\r\n~END\r\n", row.Level);
    EXPECT_EQ(State().ErrorCode, TypeNeedsLevel) << row.Line;
    EXPECT_EQ(State().ErrorType, row.Type) << row.Line;
    EXPECT_EQ(DiagnosticText(TypeNeedsLevel, "x", State().ErrorType).View(),
              std::string("Processing Field x: type ") + row.Type + " needs LEVEL " +
                  std::to_string(TypeOfLetter(row.Type).Level))
        << row.Line;
  }
  // M is refused at 3 and accepted at 4, so a type's own level is already enough.
  Read("x M 20\r\n~END\r\n", 4);
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
}

// Under a LEVEL the type word is one letter, so that "Money" is no memo; a
// definition without one reads the first letter of the word, and knows only
// the types of the first format.
TEST_F(FieldBlockTest, TypeWordIsOneLetterUnderALevelAndTheFirstFiveWithout) {
  for (std::string line : {"x Money", "x Number", "x Alpha 10", "x M20", "x Qx"}) {
    Read(line + "\r\n~END\r\n", 5);
    EXPECT_EQ(State().ErrorCode, InvalidTypeCode) << line;
  }
  // Without a LEVEL a later type is simply unknown: x M 20 gives InvalidTypeCode and not
  // TypeNeedsLevel.
  for (std::string line : {"x M 20", "x I", "x +", "x Money", "x Y 5"}) {
    Read(line + "\r\n~END\r\n");
    EXPECT_EQ(State().ErrorCode, InvalidTypeCode) << line;
  }
  Read("x Number\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, NoDiagnostic);
}

// The quotes around a name are dropped and a doubled quote inside stands for one. The third name
// has 34 characters: 25 are stored and 31 count for the width.
TEST_F(FieldBlockTest, QuotedNameUnderALevelHoldsBlanks) {
  Read(
      "\"Customer #\" A 4 Customer number\r\n\"Say \"\"hi\"\"\" N\r\n"
      "\"A name much longer than 25 letters\" D\r\n~END\r\n",
      3);
  ASSERT_EQ(State().ErrorCode, NoDiagnostic);
  ASSERT_EQ(State().Table.FieldCount, 3);
  EXPECT_EQ(Field(1).FieldName.View(), "Customer #");
  EXPECT_EQ(Field(1).LengthCode.View(), "4");
  EXPECT_EQ(Field(1).FieldComment.View(), " Customer number");
  EXPECT_EQ(Field(2).FieldName.View(), "Say \"hi\"");
  EXPECT_EQ(Field(3).FieldName.View(), "A name much longer than 2");
  // The width counts the name as declared, cut to 31 as any word.
  EXPECT_EQ(State().Table.MaxNameWidth, 31);
}

// The quote is never closed, so no name can be taken. ErrorField gets the first word up to the
// blank, with its quote, and the faulty line is not counted as a field.
TEST_F(FieldBlockTest, InvalidQuotedNameRaisesInvalidQuotedName) {
  Read("a N\r\n\"Customer # A 4\r\nb N\r\n~END\r\n", 5);
  EXPECT_EQ(State().ErrorCode, InvalidQuotedName);
  EXPECT_EQ(State().ErrorField.View(), "\"Customer");
  EXPECT_EQ(State().Table.FieldCount, 1);
  EXPECT_EQ(DiagnosticText(InvalidQuotedName, "\"Customer").View(),
            "Processing Field \"Customer: invalid quoted name");
}

// Without a LEVEL a quote is an ordinary character, as it always was.
TEST_F(FieldBlockTest, QuoteIsOrdinaryWithoutALevel) {
  // The name ends at the blank with its quote kept, and A and 4 are read as type and length as
  // usual.
  Read("\"Customer A 4\r\n~END\r\n");
  ASSERT_EQ(State().ErrorCode, NoDiagnostic);
  EXPECT_EQ(Field(1).FieldName.View(), "\"Customer");
  EXPECT_EQ(Field(1).TypeCode.View(), "A");
}

// ~LEVEL closes the table like the other commands but has a diagnostic of its own; the field read
// before it stays counted.
TEST_F(FieldBlockTest, LevelInsideTheBlockRaisesLevelInsideTable) {
  Read("a N\r\n~LEVEL 5\r\nb N\r\n~END\r\n");
  EXPECT_EQ(State().ErrorCode, LevelInsideTable);
  EXPECT_EQ(State().BlockState, Block::Idle);
  EXPECT_EQ(State().Table.FieldCount, 1);
}

}  // namespace
