// SPDX-License-Identifier: MIT
// The names of the generated tables: found again whatever their letter case,
// each kept once, however many there are.
#include "reader/table_names.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text_ops.h"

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

// Names are hashed eight characters a step, the last few in ways that differ
// by the length: a name of every length is found in other letter case at
// every place, and not found with any other character there, nor with a
// character that differs from it only where a small letter differs from its
// capital but is no letter.
TEST(TableNames, TellsNamesOfEveryLengthApartAtEveryPlace) {
  TableNames names;
  for (std::size_t length = 1; length <= 80; ++length) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + (i * 7 + length) % 26);
    AddTableName(names, name);
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = name;
      other[at] = UpCase(name[at]);
      ASSERT_TRUE(HasTableName(names, other)) << other;
      for (char c : {'@', '`', '{', '_', '\xe1', static_cast<char>(name[at] == 'z' ? 'y' : 'z')}) {
        other[at] = c;
        ASSERT_FALSE(HasTableName(names, other)) << other;
      }
    }
    ASSERT_FALSE(HasTableName(names, name + "a")) << name;
    ASSERT_FALSE(HasTableName(names, name.substr(1))) << name;
  }
  EXPECT_EQ(names.Count, 80u);
  AddTableName(names, "x@[_");
  EXPECT_TRUE(HasTableName(names, "X@[_"));
  EXPECT_FALSE(HasTableName(names, "x`[_"));
  EXPECT_FALSE(HasTableName(names, "x@{_"));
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
  // Each is kept once, whatever the letter case it comes again in.
  for (int i = 0; i < 20000; ++i) AddTableName(names, "t" + std::to_string(i));
  EXPECT_EQ(names.Count, 20000u);
  // Never more than half full, so a search always ends at a free place.
  EXPECT_LE(2 * names.Count, names.Places.size());
}

}  // namespace
