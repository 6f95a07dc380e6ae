// SPDX-License-Identifier: MIT
#include "generator/declaration_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/key_resolution.h"
#include "reader/table_header.h"
#include "support/table_builder.h"
#include "support/test_line.h"
#include "support/tool_run.h"

namespace {

// What the driver does with a closed table: its keys are resolved (warnings
// on the screen), then its block is written.
void ResolveAndGenerate(RunState& state) {
  // Keys are resolved first because the key list in the block holds field numbers, while a
  // definition gives its keys by name.
  ResolveKeys(state);
  GenerateTable(state.Table, state.Out);
}

// The index names the key in lower case and the field is in upper case, so the expected list (1)
// also depends on matching without regard to case. Another test cuts the ~SAVEALL and ~INDEX lines
// out by their exact text. If they change here they must change there too, or find returns npos
// and erase throws.
const char* const CustomerDefinition =
    "~NAME CUST Customer master file\r\n"
    "~SAVEALL\r\n"
    "~INDEX custno\r\n"
    "~FIELDS\r\n"
    "CUSTNO N Customer number\r\n"
    "NAME A 30 Customer name\r\n"
    "~END\r\n";

// The block of the customer example, a middle dot standing for one blank.
const std::vector<std::string> CustomerBlock = {
    "",
    "{---·Start·-------·Paradox·Table·-·Customer·master·file·---------------------}",
    "",
    "Var",
    "",
    "··CUSTTblName·····:·PathStr··················;··{·Table·Path·String······}",
    "··CUSTTblActive···:·Boolean··················;··{·Table·Active·Flag······}",
    "··CUSTTblH········:·TableHandle··············;··{·Table·Handle···········}",
    "··CUSTTblRh·······:·RecordHandle·············;··{·Record·Handle··········}",
    "··CUSTTblFh·······:·FieldHandle··············;··{·Field·Handle···········}",
    "··CUSTTblKa·······:·FieldHandleArray·········;··{·Key·Field·Handle·Array·}",
    "",
    "Const",
    "",
    "··CUSTTblSaveAll··=·True·····················;··{·Record·Update·Ctl·Flag·}",
    "··CUSTTblMNdx·····=·0························;··{·Master·Key·Index·Code··}",
    "··CUSTTblPkCntC···=·1························;··{·Primary·Key·List·Count·}",
    "··CUSTTblPkCnt····:·Integer·=·CUSTTblPkCntC··;··{·Primary·Key·List·Count·}",
    "··CUSTTblPKL······:·Array[1..CUSTTblPkCntC]·of·Word·=·(1);",
    "",
    "··CUSTTblFldCntC··=·2························;··{·Table·Field·Count······}",
    "··CUSTTblFldCnt···:·Integer·=·CUSTTblFldCntC·;··{·Table·Field·Count······}",
    "",
    "··CUSTTblFldNames·:·Array[1..CUSTTblFldCntC]·of·NameString·=·",
    "········(·{··1*}··'CUSTNO'··{·N···}·,····{··Customer·number·}",
    "··········{··2·}··'NAME··'··{·A30·}··);··{··Customer·name·}",
    "",
    "··CUSTTblFldTypes:·Array[1..CUSTTblFldCntC]·of·NameString·=·",
    "········(·{··1*}··{·CUSTNO·}··'N··'·,····{··Customer·number·}",
    "··········{··2·}··{·NAME···}··'A30'··);··{··Customer·name·}",
    "",
    "{---·End·---------·Paradox·Table·-·Customer·master·file·---------------------}",
    "",
};

// Lines whose dots are already blanks may be passed again, since nothing is left in them to
// replace.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Dots(line) + "\n";
  return text;
}

TEST(GenerateTable, WritesTheCustomerExampleExactly) {
  // The line numbers used below, and in the test without an index, count from 1 in this block, so
  // a line added or removed shifts them.
  ASSERT_EQ(CustomerBlock.size(), 33u);
  ToolRun run = RunOnText(CustomerDefinition);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Declarations, Joined(CustomerBlock));
  // Every comment of the Var and Const lines begins in column 46.
  std::vector<std::string> lines = LinesOf(run.Declarations);
  ASSERT_EQ(lines.size(), 33u);
  for (int i : {6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 21, 22}) {
    // find counts from 0, so 45 is column 46. It is twice the four letters of CUST plus 37, and
    // the 29 characters of the comment bring the line to 74.
    EXPECT_EQ(lines[i - 1].find(';'), 45u) << "line " << i;
    EXPECT_EQ(lines[i - 1].size(), 74u) << "line " << i;
  }
}

// Generates the table in the store of a fresh run and returns the block.
class GenerateTest : public testing::Test {
 protected:
  GenerateTest() : Run(""), Table(Run.State().Table) {}

  // This closes the declarations, so a test that needs two blocks calls ResolveAndGenerate twice
  // and closes once.
  std::string Generate() {
    RunState& state = Run.State();
    ResolveAndGenerate(state);
    return Run.CloseDeclarations();
  }

  // Builds the banner from a NAME line's parameters, keeping the fields.
  void Describe(const std::string& params) {
    RunState& state = Run.State();
    // StartTable begins a new table, so the field count set by FillTable is saved here and put
    // back afterwards. Describe therefore has to come after FillTable.
    std::uint8_t fields = Table.FieldCount;
    state.Reader.Params = params;
    state.BlockState = Block::Idle;
    StartTable(state);
    Table.FieldCount = fields;
  }

  // Run is declared before Table because members are initialised in this order and Table refers to
  // the store inside Run.
  OpenRun Run;
  TableDef& Table;
};

TEST(GenerateTable, WithoutIndexAndSaveAllWritesNoKeyListAndFalse) {
  std::string definition = CustomerDefinition;
  for (const char* line : {"~SAVEALL\r\n", "~INDEX custno\r\n"}) {
    definition.erase(definition.find(line), std::string(line).size());
  }
  // The customer block without the key list and its empty line (lines 19 and
  // 20), with False, a key count of 0 and no key mark.
  std::vector<std::string> expected;
  for (const std::string& line : CustomerBlock) expected.push_back(Dots(line));
  expected.erase(expected.begin() + 18, expected.begin() + 20);
  // A failed ASSERT leaves only this lambda. The line stays as it was and the replacements that
  // follow still run.
  auto replace = [&](std::size_t line, const std::string& from, const std::string& to) {
    std::string& text = expected[line - 1];
    ASSERT_NE(text.find(from), std::string::npos) << line;
    text.replace(text.find(from), from.size(), to);
  };
  replace(15, "True ", "False");
  replace(17, "= 1", "= 0");
  replace(23, "1*}", "1 }");
  replace(27, "1*}", "1 }");
  EXPECT_EQ(RunOnText(definition).Declarations, Joined(expected));
}

TEST_F(GenerateTest, EmptyNameGivesBareIdentifiersAndColumn37) {
  FillTable(Table, "", {{"X", 'N', "", ""}});
  EXPECT_EQ(AlignColumnOf(Table), 37);
  std::vector<std::string> lines = LinesOf(Generate());
  EXPECT_EQ(lines[5], Dots("··TblName·····:·PathStr··············;··{·Table·Path·String······}"));
  EXPECT_EQ(lines[14], Dots("··TblSaveAll··=·False················;··{·Record·Update·Ctl·Flag·}"));
  EXPECT_EQ(lines[18], Dots("··TblFldCntC··=·1····················;··{·Table·Field·Count······}"));
  EXPECT_EQ(lines[19], Dots("··TblFldCnt···:·Integer·=·TblFldCntC·;··{·Table·Field·Count······}"));
  EXPECT_EQ(lines[21], Dots("··TblFldNames·:·Array[1..TblFldCntC]·of·NameString·=·"));
}

TEST_F(GenerateTest, CommentsStartOnePastTheAlignColumnForAnyName) {
  for (std::size_t length : {0u, 1u, 5u, 40u, 77u, 78u}) {
    OpenRun run("");
    TableDef& table = run.State().Table;
    FillTable(table, std::string(length, 'P'), {{"F", 'N', "", ""}}, {"f"});
    // The widest declaration sets the column: "  TblFldCnt   : Integer = TblFldCntC " has 37
    // characters without the table name and holds the name twice. For five letters that gives 47.
    EXPECT_EQ(AlignColumnOf(table), 2 * length + 37) << length;
    ResolveAndGenerate(run.State());
    std::vector<std::string> lines = LinesOf(run.CloseDeclarations());
    int aligned = 0;
    for (const std::string& line : lines) {
      // The field has no description on purpose of this search: with one, the last field line ends
      // in ");  {  ..." and would be counted as an aligned comment.
      std::size_t comment = line.find(";  { ");
      if (comment == std::string::npos) continue;
      ++aligned;
      EXPECT_EQ(comment, 2 * length + 37) << length << ": " << line;
      EXPECT_EQ(line.size(), 2 * length + 37 + 29) << length << ": " << line;
    }
    // Six Var lines and six Const lines: the save flag, the master index, and two lines each for
    // the key count and the field count.
    EXPECT_EQ(aligned, 12) << length;
  }
}

TEST_F(GenerateTest, NameOf78CharactersGivesAlignedLinesOf222) {
  std::string name(78, 'Q');
  FillTable(Table, name, {{"F", 'A', "10", ""}}, {"F"});
  EXPECT_EQ(AlignColumnOf(Table), 193);
  std::vector<std::string> lines = LinesOf(Generate());
  EXPECT_EQ(lines[5].size(), 222u);
  // The declaration takes 2 + 78 + 21 = 101 characters and is padded to 193. The comment's 29
  // characters make 222, still below the 255 a line can hold.
  EXPECT_EQ(lines[5], "  " + name + "TblName     : PathStr" + std::string(193 - 101, ' ') +
                          ";  { Table Path String      }");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 255u) << line;
}

TEST_F(GenerateTest, BannerDescriptionBracesAreReplacedAndTheFrameKept) {
  FillTable(Table, "T", {{"F", 'N', "", ""}});
  Describe("T Costs {net} and }{ more");
  std::string banner(Table.BannerLine.View());
  std::vector<std::string> lines = LinesOf(Generate());
  EXPECT_EQ(lines[1], "{--- Start ------- Paradox Table - Costs (net) and )( more " +
                          std::string(18, '-') + "}");
  EXPECT_EQ(lines.end()[-2], "{--- End --------- Paradox Table - Costs (net) and )( more " +
                                 std::string(18, '-') + "}");
  // The store keeps the text as read.
  EXPECT_EQ(Table.BannerLine.View(), banner);
  EXPECT_NE(banner.find("{net}"), std::string::npos);
}

TEST_F(GenerateTest, LongDescriptionStillClosesTheBanner) {
  FillTable(Table, "T", {{"F", 'N', "", ""}});
  Describe("T " + std::string(50, 'd'));
  std::vector<std::string> lines = LinesOf(Generate());
  // The banner is 78 characters long. The text before the description takes 35 and the closing
  // brace one, which leaves 42, so eight of the fifty letters are dropped.
  EXPECT_EQ(lines[1], "{--- Start ------- Paradox Table - " + std::string(42, 'd') + "}");
  EXPECT_EQ(lines.end()[-2], "{--- End --------- Paradox Table - " + std::string(42, 'd') + "}");
}

TEST_F(GenerateTest, BannersOfAnyLengthKeepTheirFirstAndLastCharacter) {
  const struct {
    std::string Banner;
    std::string Start;
    std::string End;
  } cases[] = {
      {"", "", ""},
      {"{}", "{}", "{}"},
      {"{{}}", "{()}", "{()}"},
      // The word is written over positions 5 on, the last one included.
      {"{ab{c}de}", "{ab( Star", "{ab( End "},
      {"{ab{c}defghijk}", "{ab( Start ijk}", "{ab( End ghijk}"},
  };
  // Inner braces become parentheses, and the word with its blanks then overwrites the text from
  // position 5. In the 15-character banner " Start " covers positions 5 to 11 and leaves "ijk}",
  // while the shorter " End " covers 5 to 9 and leaves "ghijk}". A banner that ends sooner cuts
  // the word off and does not grow.
  for (const auto& c : cases) {
    OpenRun run("");
    TableDef& table = run.State().Table;
    FillTable(table, "T", {{"F", 'N', "", ""}});
    table.BannerLine = c.Banner;
    ResolveAndGenerate(run.State());
    std::vector<std::string> lines = LinesOf(run.CloseDeclarations());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], c.Start) << c.Banner;
    EXPECT_EQ(lines.end()[-2], c.End) << c.Banner;
    EXPECT_EQ(table.BannerLine.View(), c.Banner);
  }
}

TEST_F(GenerateTest, SecondGenerationWritesAnIdenticalBlock) {
  // The keys are listed in index order, not field order: "b" is field 2 and "a" is field 1, hence
  // (2,1). The unknown "zz" gets a warning and no place in the list.
  FillTable(Table, "T", {{"a", 'N', "", ""}, {"b", 'A', "5", " x"}}, {"b", "zz", "a"});
  RunState& state = Run.State();
  ResolveAndGenerate(state);
  std::string firstScreen = Run.TakeRaw();
  // Resolving again must find the key names as they were, "zz" included. If the first pass dropped
  // or changed them, the second screen would lack the warning or the blocks would differ.
  ResolveAndGenerate(state);
  std::string secondScreen = Run.TakeRaw();
  std::string text = Run.CloseDeclarations();
  // Both blocks are in one text, so equal halves mean equal blocks. An odd size would already rule
  // that out.
  ASSERT_EQ(text.size() % 2, 0u);
  EXPECT_EQ(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
  EXPECT_EQ(firstScreen, secondScreen);
  EXPECT_NE(firstScreen.find("'zz'"), std::string::npos);
  EXPECT_NE(text.find("= (2,1);"), std::string::npos);
}

TEST(AlignedLine, PadsTheDeclarationThenAppendsTheComment) {
  const struct {
    std::string Declaration;
    std::uint8_t Align;
    std::string Expected;
  } cases[] = {
      {"  abc", 8, "  abc   ;x"},
      {"  abcdefgh", 8, "  abcdefgh;x"},
      // Padding wider than the short fill of a line.
      {"  abc", 200, "  abc" + std::string(195, ' ') + ";x"},
      {"", 0, ";x"},
  };
  // Align is the length to pad to: "  abc" has 5 characters and gets 3 blanks to reach 8. "
  // abcdefgh" with 10 is already past it, so it is neither padded nor cut.
  for (const auto& c : cases) {
    TestLine line(c.Declaration);
    AlignedLine(line.Line, ";x", c.Align);
    EXPECT_EQ(line.Line.View(), c.Expected) << c.Declaration;
  }
  // The declaration is longer than 200, so no blanks are added. A line holds 255 characters, so
  // only the first five of the comment fit after these 250 and the rest is dropped.
  TestLine full(std::string(250, 'd'));
  AlignedLine(full.Line, ";  { comment }", 200);
  EXPECT_EQ(full.Line.View(), std::string(250, 'd') + ";  { ");
}

}  // namespace
