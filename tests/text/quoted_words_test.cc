// SPDX-License-Identifier: MIT
#include "text/quoted_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Quotable is how many words, counted from the line's start, may be quoted; it may exceed the
// words there are. Faulty is the text reported when the split fails: a name never closed is
// reported up to its first blank, a closed one through its closing quote and whatever adjoins it.
// In `"Cust"" N` the two quotes stand for one, so the name is still open and `"Cust""` is
// reported.
struct QuotedCase {
  const char* What;
  std::string Line;
  std::size_t Quotable;
  std::vector<std::string> Words;  // empty: the split fails
  std::string Faulty;
};

const QuotedCase Cases[] = {
    {"a quoted name is one word without its quotes",
     "\"Customer #\" A 4 number",
     1,
     {"Customer #", "A", "4", "number"},
     ""},
    {"two quotes inside stand for one", "\"Say \"\"hi\"\"\" A 5", 1, {"Say \"hi\"", "A", "5"}, ""},
    {"a name that is one quote", "\"\"\"\" N", 1, {"\"", "N"}, ""},
    {"blanks before the name", "   \"a b\"  N", 1, {"a b", "N"}, ""},
    {"a quoted name at the line's end", "k \"last key\"", 5, {"k", "last key"}, ""},
    {"only the first words may be quoted",
     "\"a b\" A 5 \"c d\"",
     1,
     {"a b", "A", "5", "\"c", "d\""},
     ""},
    {"a plain word keeps its quotes inside", "Cust\"No N", 1, {"Cust\"No", "N"}, ""},
    {"bytes from 128 up are letters",
     "\"Stra\xdf"
     "e 1\" A 9",
     1,
     {"Stra\xdf"
      "e 1",
      "A", "9"},
     ""},
    {"a name not closed", "\"Customer # A 4", 1, {}, "\"Customer"},
    {"a closing quote taken as two", "\"Cust\"\" N", 1, {}, "\"Cust\"\""},
    {"an empty name", "\"\" N", 1, {}, "\"\""},
    {"text right after the closing quote", "\"Cust\"No N", 1, {}, "\"Cust\"No"},
    {"a name that begins with a blank", "\" Cust\" N", 1, {}, "\" Cust\""},
    {"a tab inside the quotes", "\"Cust\tNo\" N", 1, {}, "\"Cust\tNo\""},
    {"a DEL inside the quotes", "\"Cust\x7f\" N", 1, {}, "\"Cust\x7f\""},
    {"the second of two key names", "a \"b", 20, {}, "\"b"},
};

TEST(SplitQuotedWords, QuotedNamesAreOneWordEachOrAFault) {
  for (const QuotedCase& row : Cases) {
    SCOPED_TRACE(row.What);
    Str255 line(row.Line);
    WordList words;
    QuotedLine room;
    std::string_view faulty;
    bool ok = SplitQuotedWords(words, line, row.Quotable, room, faulty);
    ASSERT_EQ(ok, !row.Words.empty());
    if (!ok) {
      EXPECT_EQ(faulty, row.Faulty);
      continue;
    }
    ASSERT_EQ(words.WordCount, row.Words.size());
    // The call operator counts words from 1, the expected list from 0.
    for (std::size_t i = 0; i < row.Words.size(); ++i) EXPECT_EQ(words(i + 1), row.Words[i]);
  }
}

// A quoted name counts as one of the 20 words, and is cut to 31 characters
// like any word; the masked text keeps the places of every word.
TEST(SplitQuotedWords, NameIsOneOfTwentyWordsAndCutTo31) {
  std::string name(40, 'n');
  name[10] = ' ';
  std::string line = "\"" + name + "\" A 1";
  // With the name, A and 1 this makes 23 words, three more than the list takes; the split still
  // succeeds.
  for (int i = 0; i < 20; ++i) line += " w";
  Str255 text(line);
  WordList words;
  QuotedLine room;
  std::string_view faulty;
  ASSERT_TRUE(SplitQuotedWords(words, text, 1, room, faulty));
  EXPECT_EQ(words.WordCount, MaxWords);
  EXPECT_EQ(words(1), name.substr(0, MaxWordLength));
  EXPECT_EQ(words(2), "A");
  std::string_view masked = SplitText(words, text, room);
  // Start counts from 0, so Start[1] belongs to words(2), and its places are those of the masked
  // text, not of the line.
  EXPECT_EQ(masked.substr(words.Start[1], 1), "A");
  // The blank at place 10 of the name is masked and the opening quote is gone, so the first blank
  // comes after all 40 characters of the name, also those cut from the word. In the line itself it
  // would be at 11.
  EXPECT_EQ(masked.find(' '), name.size());
  // A plain split is its own line.
  SplitLineWords(words, text);
  // The addresses are compared, so a copy would fail; the list and the room were last used for a
  // quoted line, which must not show here.
  EXPECT_EQ(SplitText(words, text, room).data(), text.Data());
}

}  // namespace
