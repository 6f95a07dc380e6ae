// SPDX-License-Identifier: MIT
#include "generator/field_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

// Gives each test a table to fill by hand and the lines the writer makes of it. With n fields
// there are 2 * (n + 2) lines: a heading, n elements and an empty line for the names, then the
// same for the types. Field i therefore stands at lines[i] and again at lines[n + 2 + i], which is
// how the tests pick their indexes.
class FieldArraysTest : public testing::Test {
 protected:
  // Table refers into the state Run owns, so Run has to be declared, and thus constructed, before
  // it.
  FieldArraysTest() : Run(""), Table(Run.State().Table) {}

  // Writes the arrays and returns their lines (the file ends with an empty line).
  std::vector<std::string> Arrays() {
    // The declarations are closed before they are read back, so a test sets up the whole table
    // first and calls this once.
    WriteFieldArrays(Table, Run.State().Out);
    return LinesOf(Run.CloseDeclarations());
  }
  // Keys are field numbers counted from 1. Entries past the new KeyCount are left as they were.
  void MarkKeys(const std::vector<int>& keys) {
    Table.KeyCount = static_cast<std::uint8_t>(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      Table.KeyFieldList[k] = static_cast<std::uint8_t>(keys[k]);
    }
  }

  OpenRun Run;
  TableDef& Table;
};

TEST_F(FieldArraysTest, WritesTheExample) {
  FillTable(Table, "CUST",
            {{"CUSTNO", 'N', "", " Customer number"}, {"NAME", 'A', "30", " Customer name"}});
  MarkKeys({1});
  // The raised dots stand for blanks, so that the column widths can be counted; Dots() turns them
  // back before the comparison.
  const std::vector<std::string> expected = {
      "··CUSTTblFldNames·:·Array[1..CUSTTblFldCntC]·of·NameString·=·",
      "········(·{··1*}··'CUSTNO'··{·N···}·,····{··Customer·number·}",
      "··········{··2·}··'NAME··'··{·A30·}··);··{··Customer·name·}",
      "",
      "··CUSTTblFldTypes:·Array[1..CUSTTblFldCntC]·of·NameString·=·",
      "········(·{··1*}··{·CUSTNO·}··'N··'·,····{··Customer·number·}",
      "··········{··2·}··{·NAME···}··'A30'··);··{··Customer·name·}",
      "",
  };
  std::vector<std::string> lines = Arrays();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], Dots(expected[i])) << i + 1;
}

// One field is first and last at once, so its line needs both the opening parenthesis and the
// closing one with its semicolon.
TEST_F(FieldArraysTest, SingleFieldHasTheOpeningLeadAndTheClosingEnd) {
  FillTable(Table, "T", {{"only", 'D', "", " when"}});
  std::vector<std::string> lines = Arrays();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "        ( {  1 }  'only'  { D }  );  {  when }");
  EXPECT_EQ(lines[4], "        ( {  1 }  { only }  'D'  );  {  when }");
}

// Nothing follows the separator when the comment is empty, neither braces nor trailing blanks.
TEST_F(FieldArraysTest, FieldWithoutCommentEndsAfterItsSeparator) {
  FillTable(Table, "T", {{"a", 'N', "", ""}, {"b", 'S', "", ""}});
  std::vector<std::string> lines = Arrays();
  EXPECT_EQ(lines[1], "        ( {  1 }  'a'  { N } ,");
  EXPECT_EQ(lines[2], "          {  2 }  'b'  { S }  );");
  EXPECT_EQ(lines[5], "        ( {  1 }  { a }  'N' ,");
  EXPECT_EQ(lines[6], "          {  2 }  { b }  'S'  );");
}

TEST_F(FieldArraysTest, ColumnsLineUpOnEveryElementLine) {
  std::vector<FieldLine> fields;
  for (int i = 1; i <= 12; ++i) {
    // Every third field is alphanumeric, with lengths 60, 120, 180 and 240, so the widest length
    // has three digits while the other types must be padded to match.
    fields.push_back({std::string(static_cast<std::size_t>(i), 'n'), i % 3 == 0 ? 'A' : 'N',
                      i % 3 == 0 ? std::to_string(i * 20) : "", Numbered(" c", i)});
  }
  FillTable(Table, "T", fields);
  ASSERT_EQ(Table.MaxNameWidth, 12);
  ASSERT_EQ(Table.MaxLengthWidth, 3);
  std::vector<std::string> lines = Arrays();
  int elements = 0;
  for (const std::string& line : lines) {
    if (line.empty() || line.find("NameString") != std::string::npos) continue;
    ++elements;
    // The number's brace in column 11, the comment's in column 34 + 12 + 3.
    EXPECT_EQ(line[10], '{') << line;
    // 33 is what a line takes besides the name and length columns: 18 up to the name, 4 around it,
    // 5 for the type letter and its marks, and 6 for the separator. A comma with its blanks and a
    // closing parenthesis with its blanks both fill those 6, so the last line stays aligned.
    EXPECT_EQ(line.find("{  c"), 33u + 12 + 3) << line;
  }
  EXPECT_EQ(elements, 24);
}

// With a length width of 0 the type column is one character, with no padding inside the quotes or
// braces.
TEST_F(FieldArraysTest, TypeColumnWithoutAlphanumericFieldsIsTheBareLetter) {
  FillTable(Table, "T", {{"a", '$', "", ""}, {"b", 'D', "", ""}});
  ASSERT_EQ(Table.MaxLengthWidth, 0);
  std::vector<std::string> lines = Arrays();
  EXPECT_EQ(lines[1], "        ( {  1 }  'a'  { $ } ,");
  EXPECT_EQ(lines[6], "          {  2 }  { b }  'D'  );");
}

TEST_F(FieldArraysTest, TypeColumnIsPaddedToTheLengthWidth) {
  FillTable(Table, "T", {{"a", 'A', "5", ""}, {"b", 'N', "", ""}, {"c", 'A', "123", ""}});
  ASSERT_EQ(Table.MaxLengthWidth, 3);
  std::vector<std::string> lines = Arrays();
  // Lengths are filled with zeros on the left, 5 becoming 005, while a type without a length gets
  // blanks after its letter.
  EXPECT_EQ(lines[1], "        ( {  1 }  'a'  { A005 } ,");
  EXPECT_EQ(lines[2], "          {  2 }  'b'  { N    } ,");
  EXPECT_EQ(lines[3], "          {  3 }  'c'  { A123 }  );");
  EXPECT_EQ(lines[6], "        ( {  1 }  { a }  'A005' ,");
  EXPECT_EQ(lines[7], "          {  2 }  { b }  'N   ' ,");
}

TEST_F(FieldArraysTest, NameColumnIsPaddedToTheWidthOfTheLongestWord) {
  FillTable(Table, "T", {{"x", 'N', "", ""}});
  Table.Field(1).FieldName = std::string(30, 'L');  // stored cut to 25
  // The padding follows MaxNameWidth and not the stored name: 25 characters kept and a width of 31
  // give 6 blanks.
  Table.MaxNameWidth = 31;                          // the word was 31 long
  std::vector<std::string> lines = Arrays();
  EXPECT_EQ(lines[1], "        ( {  1 }  '" + std::string(25, 'L') + "      '  { N }  );");
  EXPECT_EQ(lines[4], "        ( {  1 }  { " + std::string(25, 'L') + "       }  'N'  );");
}

TEST_F(FieldArraysTest, FieldNumbersUpTo128FillTheNumberColumns) {
  std::vector<FieldLine> fields(128, FieldLine{"f", 'N', "", ""});
  FillTable(Table, "T", fields);
  // The keys are out of order on purpose: a mark depends on the field's number being in the list,
  // not on its place there.
  MarkKeys({100, 128, 7});
  std::vector<std::string> lines = Arrays();
  ASSERT_EQ(lines.size(), 2u * (128 + 2));
  EXPECT_EQ(lines[7], "          {  7*}  'f'  { N } ,");
  EXPECT_EQ(lines[99], "          { 99 }  'f'  { N } ,");
  // The number takes three places and the mark a fourth, which is blank for a field that is no
  // key, so 99, 100 and 128 keep the same width.
  EXPECT_EQ(lines[100], "          {100*}  'f'  { N } ,");
  EXPECT_EQ(lines[101], "          {101 }  'f'  { N } ,");
  EXPECT_EQ(lines[128], "          {128*}  'f'  { N }  );");
  EXPECT_EQ(lines[130 + 128], "          {128*}  { f }  'N'  );");
}

TEST_F(FieldArraysTest, OnlyResolvedKeysAreMarked) {
  FillTable(Table, "T", {{"a"}, {"b"}, {"c"}}, {"a", "b", "c"});
  // Entries past KeyCount are 0 and never mark a field.
  MarkKeys({3});
  // Field 2 now stands just past the KeyCount of 1. It must stay unmarked, which shows that the
  // count ends the list.
  Table.KeyFieldList[1] = 2;
  std::vector<std::string> lines = Arrays();
  EXPECT_EQ(lines[1].substr(0, 18), "        ( {  1 }  ");
  EXPECT_EQ(lines[2].substr(0, 18), "          {  2 }  ");
  EXPECT_EQ(lines[3].substr(0, 18), "          {  3*}  ");
}

TEST_F(FieldArraysTest, GeneratedPascalStaysValidForAnyText) {
  FillTable(Table, "T", {{"O'Neil", 'N', "", " costs {net} } x"}, {"{x}", 'N', "", ""}});
  // Two more than the six characters of O'Neil, so that padding and doubling meet in one name. The
  // doubled apostrophe makes the written line one character longer, but the Pascal string still
  // has 8.
  Table.MaxNameWidth = 8;
  std::vector<std::string> lines = Arrays();
  // Apostrophes doubled after padding; braces in comments replaced.
  EXPECT_EQ(lines[1], "        ( {  1 }  'O''Neil  '  { N } ,    {  costs (net) ) x }");
  EXPECT_EQ(lines[2], "          {  2 }  '{x}     '  { N }  );");
  EXPECT_EQ(lines[5], "        ( {  1 }  { O'Neil   }  'N' ,    {  costs (net) ) x }");
  EXPECT_EQ(lines[6], "          {  2 }  { (x)      }  'N'  );");
  // The store keeps the text as read.
  EXPECT_EQ(Table.Field(1).FieldComment.View(), " costs {net} } x");
  EXPECT_EQ(Table.Field(2).FieldName.View(), "{x}");
}

// Bytes from 128 up pass through one for one, with no conversion, and each counts as one character
// of the column.
TEST_F(FieldArraysTest, HighBytesAreWrittenAsTheyAre) {
  FillTable(Table, "T", {{"\xe9t\xe9", 'N', "", " \x80\xff"}});
  std::vector<std::string> lines = Arrays();
  EXPECT_EQ(lines[1], "        ( {  1 }  '\xe9t\xe9'  { N }  );  {  \x80\xff }");
}

// Both element lines of a one-field table, for names and comments whose
// safe forms differ between the arrays, and for braces at the last places
// a comment keeps.
struct SafeTextCase {
  const char* What;
  // A std::string, because one case has a NUL inside the name, where a C string would end.
  std::string Name;
  std::uint8_t NameWidth;
  std::string Comment;
  // Only the part after the lead that all cases share; the same holds for TypesLine.
  std::string NamesLine;
  std::string TypesLine;
};

TEST_F(FieldArraysTest, EachArrayWritesItsOwnSafeFormOfTheName) {
  const std::string lead = "        ( {  1 }  ";
  // With the blank before it this makes 48 characters, so the braces added in the cases land on
  // the 49th and 50th.
  const std::string x47(47, 'x');
  const std::vector<SafeTextCase> cases = {
      {"braces", "a{b}", 4, "", "'a{b}'  { N }  );", "{ a(b) }  'N'  );"},
      {"apostrophe", "it's", 4, "", "'it''s'  { N }  );", "{ it's }  'N'  );"},
      {"apostrophe, padded", "it's", 6, "", "'it''s  '  { N }  );", "{ it's   }  'N'  );"},
      {"apostrophe and braces", "{'}", 3, "", "'{''}'  { N }  );", "{ (') }  'N'  );"},
      {"NUL byte", std::string("a\0b", 3), 3, "", "'a'#0'b'  { N }  );",
       std::string("{ a\0b }  'N'  );", 16)},
      {"name as wide as the longest word", std::string(25, 'n'), 25, "",
       "'" + std::string(25, 'n') + "'  { N }  );", "{ " + std::string(25, 'n') + " }  'N'  );"},
      {"braces at the comment's 49th and 50th", "a", 1, " " + x47 + "{}",
       "'a'  { N }  );  {  " + x47 + "() }", "{ a }  'N'  );  {  " + x47 + "() }"},
      {"brace at the 49th of 49", "a", 1, " " + x47 + "}", "'a'  { N }  );  {  " + x47 + ") }",
       "{ a }  'N'  );  {  " + x47 + ") }"},
      {"brace first", "a", 1, " {x", "'a'  { N }  );  {  (x }", "{ a }  'N'  );  {  (x }"},
  };
  for (const SafeTextCase& c : cases) {
    // Each case needs its own run, since closing the declarations ends the output of one.
    OpenRun run("");
    TableDef& table = run.State().Table;
    FillTable(table, "T", {{c.Name, 'N', "", c.Comment}});
    // Set after FillTable, so that a case can ask for a column wider than its name: it's at width
    // 6 gets two blanks.
    table.MaxNameWidth = c.NameWidth;
    WriteFieldArrays(table, run.State().Out);
    std::vector<std::string> lines = LinesOf(run.CloseDeclarations());
    ASSERT_EQ(lines.size(), 6u) << c.What;
    EXPECT_EQ(lines[1], lead + c.NamesLine) << c.What;
    EXPECT_EQ(lines[4], lead + c.TypesLine) << c.What;
  }
}

// The types array's lines are made beside the names array's and written
// after them: tables of 128 of the longest lines, written one after
// another, cross the declarations' 64 KiB blocks inside both arrays, and
// every table comes out whole.
TEST_F(FieldArraysTest, ArraysOfTheLongestLinesCrossTheFileBlocksWhole) {
  std::vector<FieldLine> fields;
  for (int i = 1; i <= 128; ++i) {
    // Adding 100 keeps the number at three digits, 101 to 228, so every name is exactly 25
    // characters and still unique.
    std::string name = std::string(22, 'n') + std::to_string(100 + i);
    // A blank, a brace, 46 letters, a brace and a digit make 50 characters, and the last digit
    // tells neighbouring lines apart.
    fields.push_back(
        {name, 'A', "255", " {" + std::string(46, 'c') + "}" + std::to_string(i % 10)});
  }
  FillTable(Table, "T", fields);
  Table.MaxNameWidth = 31;
  constexpr int Tables = 6;
  // An element line is 121 characters without its line end, so one table takes about 31,000 and
  // six about 186,000, enough to pass 64 KiB more than once.
  for (int t = 0; t < Tables; ++t) WriteFieldArrays(Table, Run.State().Out);
  std::vector<std::string> lines = LinesOf(Run.CloseDeclarations());
  ASSERT_EQ(lines.size(), Tables * 2u * (128 + 2));
  const std::string pad(31 - 25, ' ');
  EXPECT_EQ(lines[1], "        ( {  1 }  '" + fields[0].Name + pad + "'  { A255 } ,    {  (" +
                          std::string(46, 'c') + ")1 }");
  EXPECT_EQ(lines[130 + 128], "          {128 }  { " + fields[127].Name + pad +
                                  " }  'A255'  );  {  (" + std::string(46, 'c') + ")8 }");
  // Every later table must repeat the first line for line, 260 lines apart. The assertion stops at
  // the first difference, because one lost or doubled piece would shift all lines after it.
  for (std::size_t i = 2 * (128 + 2); i < lines.size(); ++i) {
    ASSERT_EQ(lines[i], lines[i % (2 * (128 + 2))]) << i;
  }
}

}  // namespace
