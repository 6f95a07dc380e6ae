#include "generator/pascal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SafeCase {
  std::string Input;
  std::string Expected;
};

TEST(QuoteSafe, DoublesEveryApostropheWhereverItStands) {
  const SafeCase cases[] = {
      {"", ""},       {"NAME", "NAME"},    {"O'Brien", "O''Brien"}, {"'", "''"},
      {"''", "''''"}, {"'lead", "''lead"}, {"trail'", "trail''"},   {"a'b'c  ", "a''b''c  "},
  };
  for (const SafeCase& row : cases) {
    EXPECT_EQ(QuoteSafe(row.Input).View(), row.Expected) << row.Input;
  }
}

TEST(QuoteSafe, IsCutAt255CharactersWhenTheDoublingOverflows) {
  std::string input(200, '\'');
  EXPECT_EQ(QuoteSafe(input).View(), std::string(255, '\''));
  // A doubled apostrophe that does not fit keeps only its first half.
  EXPECT_EQ(QuoteSafe(std::string(254, 'x') + "'").View(), std::string(254, 'x') + "'");
}

TEST(CommentSafe, ReplacesBracesAndKeepsEverythingElse) {
  const SafeCase cases[] = {
      {"", ""},
      {"{a}", "(a)"},
      {"}{", ")("},
      {"no braces (here)", "no braces (here)"},
      {"\t{\x80}", "\t(\x80)"},
  };
  for (const SafeCase& row : cases) {
    EXPECT_EQ(CommentSafe(row.Input).View(), row.Expected) << row.Input;
  }
}

}  // namespace
