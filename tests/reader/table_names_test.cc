// SPDX-License-Identifier: MIT
// The names of the generated tables: found again whatever their letter case,
// each kept once, however many there are.
#include "reader/table_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TableNames, FindsANameKeptInAnyLetterCase) {
  TableNames names;
  EXPECT_FALSE(HasTableName(names, "Cust"));
  AddTableName(names, "Cust");
  struct Case {
    const char* Name;
    bool Found;
  } cases[] = {
      {"Cust", true},   {"CUST", true}, {"cust", true},  {"cUsT", true},   {"Cus", false},
      {"Custs", false}, {"", false},    {"C_ST", false}, {"Cust ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasTableName(names, c.Name), c.Found) << c.Name;
}

TEST(TableNames, KeepsTheEmptyNameAndLongNames) {
  TableNames names;
  AddTableName(names, "");
  EXPECT_TRUE(HasTableName(names, ""));
  std::string longest(78, 'x');
  AddTableName(names, longest);
  EXPECT_TRUE(HasTableName(names, std::string(78, 'X')));
  EXPECT_FALSE(HasTableName(names, std::string(77, 'x')));
  // Letters beyond ASCII are not folded: only ASCII letter case is ignored.
  AddTableName(names, "\xe4");
  EXPECT_TRUE(HasTableName(names, "\xe4"));
  EXPECT_FALSE(HasTableName(names, "\xc4"));
}

TEST(TableNames, KeepsEachNameOnceInItsLengthAndOneByte) {
  TableNames names;
  AddTableName(names, "Cust");
  AddTableName(names, "CUST");
  EXPECT_EQ(names.Count, 1u);
  EXPECT_EQ(names.Text.size(), 5u);
}

// Many names, through every growth of the index: all found, none invented.
TEST(TableNames, FindsEveryOneOfManyNames) {
  TableNames names;
  for (int i = 0; i < 20000; ++i) AddTableName(names, "T" + std::to_string(i));
  EXPECT_EQ(names.Count, 20000u);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(HasTableName(names, "t" + std::to_string(i))) << i;
  }
  for (int i = 20000; i < 21000; ++i) {
    ASSERT_FALSE(HasTableName(names, "T" + std::to_string(i))) << i;
  }
  // Never more than half full, so a search always ends at a free place.
  EXPECT_LE(2 * names.Count, names.Places.size());
}

}  // namespace
