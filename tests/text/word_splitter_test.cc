// SPDX-License-Identifier: MIT
#include "text/word_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_builder.h"

namespace {

std::vector<std::string> WordsOf(const WordList& words) {
  std::vector<std::string> result;
  for (std::size_t i = 1; i <= words.WordCount; ++i) result.emplace_back(words(i));
  return result;
}

TEST(SplitWords, TakesMaximalRunsOfNonBlanks) {
  const struct {
    std::string Text;
    std::vector<std::string> Expected;
  } cases[] = {
      {"  alpha   beta ", {"alpha", "beta"}},
      {"", {}},
      {"     ", {}},
      {"one", {"one"}},
      {"a b c", {"a", "b", "c"}},
      {"x ", {"x"}},
      {" x", {"x"}},
      {"tab\tinside word", {"tab\tinside", "word"}},  // only the blank separates
      {"CUSTNO N Customer number", {"CUSTNO", "N", "Customer", "number"}},
      {"a,  b", {"a,", "b"}},
  };
  WordList words;
  for (const auto& c : cases) {
    SplitWords(words, c.Text);
    EXPECT_EQ(WordsOf(words), c.Expected) << "'" << c.Text << "'";
  }
}

TEST(SplitWords, FindsWordEdgesAroundTheStepsOfEightAndSixteenCharacters) {
  // The blanks are looked at sixteen characters a step and their edges noted
  // eight at a time: words that start and end at the places around those
  // steps, and texts that end inside a step, on one.
  const struct {
    std::string Text;
    std::vector<std::string> Expected;
  } cases[] = {
      {"abcdefgh", {"abcdefgh"}},
      {"abcdefg h", {"abcdefg", "h"}},
      {"       x", {"x"}},
      {"        x", {"x"}},
      {"1234567 ", {"1234567"}},
      {"12345678 ", {"12345678"}},
      {"abcdefghijklmnop", {"abcdefghijklmnop"}},
      {"abcdefghijklmnopq", {"abcdefghijklmnopq"}},
      {"a       b       c", {"a", "b", "c"}},
      {" b c d e f g h i j", {"b", "c", "d", "e", "f", "g", "h", "i", "j"}},
      {"ab cd ef gh ij kl mn", {"ab", "cd", "ef", "gh", "ij", "kl", "mn"}},
      {"               ", {}},
      {"NAME A 30 Customer name   ", {"NAME", "A", "30", "Customer", "name"}},
  };
  WordList words;
  for (const auto& c : cases) {
    SplitWords(words, c.Text);
    EXPECT_EQ(WordsOf(words), c.Expected) << "'" << c.Text << "'";
  }
}

TEST(SplitWords, FindsAWordOfEveryPlaceAndLengthAcrossStepsOfSixteenCharacters) {
  // The blanks are looked at sixteen characters a step: a word that starts
  // and ends at every place of the first three steps, and a text that ends
  // with it, after it, or with another word after it.
  WordList words;
  for (std::size_t lead = 0; lead <= 40; ++lead) {
    for (std::size_t length = 1; length <= 40; ++length) {
      std::string word(length, 'w');
      std::string kept = word.substr(0, MaxWordLength);
      std::string text = std::string(lead, ' ') + word;
      const struct {
        std::string Text;
        std::vector<std::string> Expected;
      } cases[] = {
          {text, {kept}},
          {text + " ", {kept}},
          {text + " z", {kept, "z"}},
          {text + "  zz ", {kept, "zz"}},
      };
      for (const auto& c : cases) {
        SplitWords(words, c.Text);
        EXPECT_EQ(WordsOf(words), c.Expected) << "'" << c.Text << "'";
      }
    }
  }
}

TEST(SplitWords, CutsALongWordTo31CharactersAndKeepsTheNext) {
  WordList words;
  std::string longWord;
  for (int i = 0; i < 40; ++i) longWord += static_cast<char>('a' + i % 26);
  SplitWords(words, longWord + " short");
  ASSERT_EQ(words.WordCount, 2);
  EXPECT_EQ(words(1), longWord.substr(0, 31));
  EXPECT_EQ(words(2), "short");
}

TEST(SplitWords, KeepsTwentyWords) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += Numbered("w", i) + " ";
  WordList words;
  SplitWords(words, text);
  ASSERT_EQ(words.WordCount, 20);
  EXPECT_EQ(words(1), "w1");
  EXPECT_EQ(words(20), "w20");
}

TEST(SplitWords, EmptiesTheSlotsOfTheLastSplit) {
  WordList words;
  SplitWords(words, "a b c d e f");
  SplitWords(words, "x");
  ASSERT_EQ(words.WordCount, 1);
  for (std::size_t i = 2; i <= MaxWords; ++i) EXPECT_TRUE(words(i).empty()) << i;
  SplitWords(words, "   ");
  EXPECT_EQ(words.WordCount, 0);
  EXPECT_TRUE(words(1).empty());
}

TEST(SplitWords, ACopiedListKeepsItsOwnWords) {
  WordList words;
  SplitWords(words, "alpha  beta");
  WordList copy = words;
  SplitWords(words, "gamma");
  EXPECT_EQ(WordsOf(copy), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(WordsOf(words), (std::vector<std::string>{"gamma"}));
  // The list's own text, or a part of it, can be split again.
  SplitWords(copy, copy.Text.View().substr(2));
  EXPECT_EQ(WordsOf(copy), (std::vector<std::string>{"pha", "beta"}));
}

TEST(SplitWords, SplitsAFull255CharacterLineUpToItsLastCharacter) {
  // A word that ends at position 255 is taken whole.
  std::string text = std::string(250, ' ') + "abcde";
  WordList words;
  SplitWords(words, text);
  ASSERT_EQ(words.WordCount, 1);
  EXPECT_EQ(words(1), "abcde");
  text = std::string(253, 'q') + " r";
  SplitWords(words, text);
  ASSERT_EQ(words.WordCount, 2);
  EXPECT_EQ(words(1), std::string(31, 'q'));
  EXPECT_EQ(words(2), "r");
}

TEST(SplitWords, ALineThatChangesBetweenBlankAndWordAtEveryCharacter) {
  // 255 characters "x x x ... x": a meeting of blank and word at every
  // character, the last word ending with the line. Past 255 characters the
  // text is cut, so the blank and "y" that follow do not count.
  std::string text;
  for (int i = 0; i < 128; ++i) text += i == 0 ? "x" : " x";
  ASSERT_EQ(text.size(), 255u);
  WordList words;
  SplitWords(words, text + " y");
  ASSERT_EQ(words.WordCount, MaxWords);
  for (std::size_t w = 1; w <= MaxWords; ++w) EXPECT_EQ(words(w), "x") << w;

  SplitWords(words, " " + text.substr(0, 253) + "zz");
  ASSERT_EQ(words.WordCount, MaxWords);
  EXPECT_EQ(words(1), "x");
  EXPECT_EQ(words.Text.Length(), 255u);
}

TEST(SplitLineWords, GivesTheWordsOfSplitWordsFromTheLineItselfUntilTheNextSplit) {
  const char* lines[] = {"",
                         "   ",
                         "CUSTNO N Customer number",
                         "  NAME  a 030  x  ",
                         "abcdefgh ijklmnopq",
                         "tab\tinside word"};
  WordList words;
  WordList copied;
  for (const char* text : lines) {
    Str255 line(text);
    SplitLineWords(words, line);
    SplitWords(copied, text);
    EXPECT_EQ(WordsOf(words), WordsOf(copied)) << "'" << text << "'";
  }
  // The words are those of the line as it stands: no copy is kept.
  Str255 line("alpha beta");
  SplitLineWords(words, line);
  line[0] = 'A';
  EXPECT_EQ(words(1), "Alpha");
  // A copy of the list refers to the same line; a split of a text after it
  // keeps its own copy again, which a copy of the list then has as well.
  WordList copy = words;
  EXPECT_EQ(copy(2), "beta");
  SplitWords(words, "gamma delta");
  line = "zzzzzzzzzzzz";
  copy = words;
  SplitWords(words, "x");
  EXPECT_EQ(WordsOf(copy), (std::vector<std::string>{"gamma", "delta"}));
}

TEST(SplitLineWords, TakesNothingOfTheLinesRoomPastItsEnd) {
  // The split reads sixteen characters at a time from the line's room of
  // 255, past the line's end as well: what an earlier, longer line left
  // there must not count, neither as a word nor as a blank.
  WordList words;
  for (std::size_t length = 4; length <= Str255::MaxLength; ++length) {
    for (char left : {'x', ' '}) {
      Str255 line(std::string(Str255::MaxLength, left));
      line = "ab" + std::string(length - 3, ' ') + "e";
      SplitLineWords(words, line);
      EXPECT_EQ(WordsOf(words), (std::vector<std::string>{"ab", "e"}))
          << length << " '" << left << "'";
    }
  }
}

// Lines of every length with their words at every place around the blocks
// of 64 the line is copied in; the last character of a full line is a word's.
TEST(SplitCommandWords, GivesTheWordsOfTheUpperCasedLineAfterItsFirstCharacter) {
  for (std::size_t length = 1; length <= 255; ++length) {
    std::string line = "~";
    for (std::size_t k = 1; k < length; ++k)
      line += k % 7 == 3 ? ' ' : static_cast<char>('a' + k % 26);
    Str255 text(line);
    WordList words;
    SplitCommandWords(words, text);
    WordList expected;
    std::string upper = line.substr(1);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    SplitWords(expected, upper);
    ASSERT_EQ(words.Text.View(), upper) << length;
    ASSERT_EQ(WordsOf(words), WordsOf(expected)) << length;
  }
}

}  // namespace
