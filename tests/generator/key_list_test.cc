// SPDX-License-Identifier: MIT
#include "generator/key_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/key_resolution.h"
#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

// Checks how requested index fields become key numbers and how those become the Pascal key list.
// ResolveKeys turns the table's requests into field numbers and puts out a warning for a request
// without a match; WriteKeyList then prints the numbers, or nothing when there are none. The order
// matters: a table is filled, resolved, then written. The warning text built here is compared with
// the raw output taken after resolving.
std::string Warning(const std::string& request) {
  return "\n\a** Requested Index Field '" + request +
         "' NOT Found in Field Name List **\r\n   Index Request Ignored\n\r\n";
}

class KeyListTest : public testing::Test {
 protected:
  KeyListTest() : Run(""), Table(Run.State().Table) {}

  void Resolve() { ResolveKeys(Run.State()); }
  std::string KeyList() {
    WriteKeyList(Table, Run.State().Out);
    return Run.CloseDeclarations();
  }
  std::vector<int> Keys() const {
    return std::vector<int>(Table.KeyFieldList.begin(),
                            Table.KeyFieldList.begin() + Table.KeyCount);
  }

  OpenRun Run;
  TableDef& Table;
};

TEST_F(KeyListTest, MatchesRequestsWarnsAboutTheRestAndWritesTheList) {
  // Matching ignores case, so custno finds CUSTNO. The numbers count from 1 in field order, so
  // DATE gives 3.
  FillTable(Table, "CUST", {{"CUSTNO"}, {"NAME"}, {"DATE"}}, {"custno", "zip", "date"});
  Resolve();
  EXPECT_EQ(Run.TakeRaw(), Warning("zip"));
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3}));
  EXPECT_EQ(KeyList(), Dots("··CUSTTblPKL······:·Array[1..CUSTTblPkCntC]·of·Word·=·(1,3);\n\n"));
}

TEST_F(KeyListTest, WithoutRequestsThereIsNoKeyAndNoLine) {
  FillTable(Table, "T", {{"a"}});
  Resolve();
  EXPECT_EQ(Table.KeyCount, 0);
  EXPECT_EQ(Run.TakeRaw(), "");
  EXPECT_EQ(KeyList(), "");
}

TEST_F(KeyListTest, AllRequestsUnmatchedGiveOneWarningEachAndNoLine) {
  FillTable(Table, "T", {{"a"}, {"b"}}, {"X", "Yy", "a "});
  // A count left from before: resolving must start again from 0 even when nothing matches. The
  // request "a " fails because its trailing blank counts.
  Table.KeyCount = 5;
  Resolve();
  EXPECT_EQ(Run.TakeRaw(), Warning("X") + Warning("Yy") + Warning("a "));
  EXPECT_EQ(Table.KeyCount, 0);
  EXPECT_EQ(KeyList(), "");
}

TEST_F(KeyListTest, KeepsRequestOrderAndDuplicates) {
  FillTable(Table, "T", {{"a"}, {"b"}, {"c"}}, {"c", "nope", "a", "c"});
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{3, 1, 3}));
  EXPECT_EQ(KeyList(), Dots("··TTblPKL······:·Array[1..TTblPkCntC]·of·Word·=·(3,1,3);\n\n"));
}

TEST_F(KeyListTest, LongListWrapsAt255WithContinuationLines) {
  std::vector<FieldLine> fields;
  std::vector<std::string> requests;
  for (int i = 1; i <= 128; ++i) {
    fields.push_back({Numbered("f", i)});
    requests.push_back(Numbered("f", 129 - i));
  }
  // The name stands twice in the header, which makes it 203 characters long and leaves room for
  // 52. Thirteen entries such as "128," with 4 characters each fill the first line to exactly 255.
  const std::string name(78, 'P');
  FillTable(Table, name, fields, requests);
  Resolve();
  ASSERT_EQ(Table.KeyCount, 128);
  std::vector<std::string> lines = LinesOf(KeyList());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "");
  lines.pop_back();

  const std::string head =
      "  " + name + "TblPKL      : Array[1.." + name + "TblPkCntC] of Word = (";
  ASSERT_EQ(lines[0].substr(0, head.size()), head);
  std::string list = lines[0].substr(head.size());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].substr(0, 8), std::string(8, ' ')) << i;
    ASSERT_NE(lines[i][8], ' ') << i;
    list += lines[i].substr(8);
  }
  std::string expected;
  for (int k = 128; k >= 1; --k) expected += std::to_string(k) + (k > 1 ? "," : ");");
  EXPECT_EQ(list, expected);  // nothing cut

  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 255u) << i;
    // A line ends only where the next entry would not fit.
    if (i + 1 < lines.size()) {
      // The entry runs from index 8 through its comma; without a comma it reaches to the end of
      // the line. With the first line at 255, the next entry "115," gives 259.
      std::size_t next = lines[i + 1].find(',', 8);
      std::size_t entry = (next == std::string::npos ? lines[i + 1].size() : next + 1) - 8;
      EXPECT_GT(lines[i].size() + entry, 255u) << i;
    }
  }
}

TEST_F(KeyListTest, LineTakesEntriesWhileItStaysWithin255) {
  // The header for P "T" is 49 characters; each entry "1," adds 2, the last "1);" 3.
  const struct {
    std::size_t Keys;
    std::vector<std::string> Lines;
  } cases[] = {
      {102, {std::string(254, 'x')}},                 // 49 + 101 * 2 + 3
      {103, {std::string(253, 'x'), "        1);"}},  // the last would make 256
      {104, {std::string(255, 'x'), "        1);"}},  // exactly 255 still fits
  };
  for (const auto& c : cases) {
    // A run of its own for each case, so no keys or output carry over. One field requested many
    // times is enough, since duplicates are kept.
    OpenRun run("");
    TableDef& table = run.State().Table;
    FillTable(table, "T", {{"f1"}}, std::vector<std::string>(c.Keys, "f1"));
    ResolveKeys(run.State());
    WriteKeyList(table, run.State().Out);
    std::vector<std::string> lines = LinesOf(run.CloseDeclarations());
    ASSERT_EQ(lines.size(), c.Lines.size() + 1) << c.Keys;
    // The x strings carry just a length, so the text itself is not compared here.
    EXPECT_EQ(lines[0].size(), c.Lines[0].size()) << c.Keys;
    if (c.Lines.size() > 1) {
      EXPECT_EQ(lines[1], c.Lines[1]) << c.Keys;
    } else {
      EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "1,1);") << c.Keys;
    }
    EXPECT_EQ(lines.back(), "") << c.Keys;
  }
}

}  // namespace
