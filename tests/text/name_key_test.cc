// SPDX-License-Identifier: MIT
// The same name ignoring letter case: one folded key whichever way the name
// is held, and one lookup that finds the last name of a list that is the
// same, over bounded names and names of any length alike.
#include "text/name_key.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    {"names that differ only in letter case in their first eight",
     {"aVeryLongFieldNameX", "AVERYLONGFIELDNAMEY"},
     "averylongfieldnamex",
     1},
    {"names of 25 that differ in their last character",
     {"ABCDEFGHIJKLMNOPQRSTUVWX1", "ABCDEFGHIJKLMNOPQRSTUVWX2"},
     "abcdefghijklmnopqrstuvwx1",
     1},
    {"names of 16 that differ in their ninth character",
     {"ABCDEFGHaJKLMNOP", "ABCDEFGHIJKLMNOP"},
     "abcdefghAjklmnop",
     1},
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
    NamesByLength<25, 8> chained;
    ChainByLength(chained, bounded.size(), boundedAt);
    EXPECT_EQ(LastSameName(chained, boundedAt, BoundedString<25>(c.Name)), c.Found);
    auto textAt = [&c](std::size_t j) { return std::string_view(c.Names[j - 1]); };
    EXPECT_EQ(LastSameName(c.Names.size(), textAt, std::string_view(c.Name)), c.Found);
  }
}

// The lookup looks only at the names of the length it looks for, chained
// from the last down: a match is found wherever it stands among names of
// that length and of others, in lists of every length, and the last of two
// wins wherever they stand; a name longer than any the list can hold is
// none of them.
TEST(LastSameName, FindsTheMatchAtEveryPlaceOfListsOfEveryLength) {
  for (std::size_t count = 1; count <= 7; ++count) {
    for (std::size_t at = 1; at <= count; ++at) {
      for (std::size_t second = 0; second <= count; ++second) {
        std::vector<BoundedString<25>> names;
        for (std::size_t j = 1; j <= count; ++j) {
          names.emplace_back(j % 2 == 0 ? "kez" : "other" + std::to_string(j));
        }
        names[at - 1] = "Key";
        if (second != 0) names[second - 1] = "KEY";
        auto nameAt = [&names](std::size_t j) -> const auto& {
          return names[j - 1];
        };
        NamesByLength<25, 7> chained;
        ChainByLength(chained, count, nameAt);
        std::size_t expected = std::max(at, second);
        EXPECT_EQ(LastSameName(chained, nameAt, BoundedString<25>("key")), expected)
            << count << ' ' << at << ' ' << second;
        EXPECT_EQ(LastSameName(chained, nameAt, BoundedString<25>("keys")), 0u) << count;
        EXPECT_EQ(LastSameName(chained, nameAt, BoundedString<31>(std::string(26, 'k'))), 0u);
      }
    }
  }
}

}  // namespace
