// SPDX-License-Identifier: MIT
// The same name ignoring letter case: one folded key whichever way the name
// is held, and one lookup that finds the last name of a list that is the
// same, over bounded names and names of any length alike.
#include "text/name_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string NameOfLength(std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + (i * 5 + length) % 26);
  return name;
}

// A bounded name holds what a longer name left past its end: the key of its
// room is the key of the name alone.
TEST(FoldedKey, IsTheSameForABoundedNameAndForItsText) {
  for (std::size_t length = 0; length <= 25; ++length) {
    std::string name = NameOfLength(length);
    BoundedString<25> held(std::string(25, 'Q'));
    held = name;
    EXPECT_EQ(FoldedKeyAt(held, TailOf(length)), FoldedKey(name)) << length;
    std::string upper = name;
    for (char& c : upper) c = UpCase(c);
    EXPECT_EQ(FoldedKey(upper), FoldedKey(name)) << length;
    EXPECT_EQ(NameHash(upper), NameHash(name)) << length;
  }
}

struct LookupCase {
  const char* What;
  std::vector<std::string> Names;
  std::string Name;
  std::size_t Found;
};

const LookupCase LookupCases[] = {
    {"the last of names that differ in letter case", {"Id", "other", "ID", "iD2"}, "id", 3},
    {"the whole name, not a part of it", {"CUST", "CUSTNO"}, "custn", 0},
    {"not a longer name", {"CUST", "CUSTNO"}, "custnox", 0},
    {"names of eight and more",
     {"AVeryLongFieldName", "averylongfieldnamE"},
     "AVERYLONGFIELDNAME",
     2},
    {"no letter folds with a character that is none", {"a@b"}, "a`b", 0},
    {"the empty name", {"x", ""}, "", 2},
    {"none in an empty list", {}, "x", 0},
};

TEST(LastSameName, FindsTheLastNameThatIsTheSame) {
  for (const LookupCase& c : LookupCases) {
    SCOPED_TRACE(c.What);
    std::vector<BoundedString<25>> bounded(c.Names.begin(), c.Names.end());
    auto boundedAt = [&bounded](std::size_t j) -> const auto& {
      return bounded[j - 1];
    };
    EXPECT_EQ(LastSameName(bounded.size(), boundedAt, BoundedString<25>(c.Name)), c.Found);
    auto textAt = [&c](std::size_t j) { return std::string_view(c.Names[j - 1]); };
    EXPECT_EQ(LastSameName(c.Names.size(), textAt, std::string_view(c.Name)), c.Found);
  }
}

}  // namespace
