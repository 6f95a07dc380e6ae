// SPDX-License-Identifier: MIT
#include "reader/key_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

std::string Warning(const std::string& request) {
  return "\n\a** Requested Index Field '" + request +
         "' NOT Found in Field Name List **\r\n   Index Request Ignored\n\r\n";
}

class KeyResolutionTest : public testing::Test {
 protected:
  KeyResolutionTest() : Run(""), Table(Run.State().Table) {}

  void Resolve() { ResolveKeys(Run.State()); }
  std::vector<int> Keys() const {
    return std::vector<int>(Table.KeyFieldList.begin(),
                            Table.KeyFieldList.begin() + Table.KeyCount);
  }

  OpenRun Run;
  TableDef& Table;
};

TEST_F(KeyResolutionTest, MatchesTheLastOfFieldsDifferingOnlyInCase) {
  FillTable(Table, "T", {{"Id"}, {"other"}, {"ID"}, {"iD2"}}, {"id", "ID2", "Other"});
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(Run.TakeRaw(), "");
}

TEST_F(KeyResolutionTest, NeedsTheWholeNameToMatch) {
  FillTable(Table, "T", {{"CUST"}, {"CUSTNO"}}, {"CUSTN", "CUSTNOX", "custno"});
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{2}));
  EXPECT_EQ(Run.TakeRaw(), Warning("CUSTN") + Warning("CUSTNOX"));
}

TEST_F(KeyResolutionTest, ResolvingAgainStartsFromTheBeginning) {
  FillTable(Table, "T", {{"a"}, {"b"}}, {"b", "x"});
  Resolve();
  std::string first = Run.TakeRaw();
  Resolve();
  EXPECT_EQ(Run.TakeRaw(), first);
  EXPECT_EQ(Keys(), (std::vector<int>{2}));
}

}  // namespace
