// The one word list that every split overwrites: the words of the last
// definition line split, up to MaxWords of up to 31 characters each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text/bounded_string.h"

constexpr std::size_t MaxWords = 20;
using Word = BoundedString<31>;

struct WordList {
  std::array<Word, MaxWords> Words{};
  std::uint8_t WordCount = 0;

  // 1-based, as the definition's algorithms count words.
  const Word& operator()(std::size_t number) const { return Words[number - 1]; }
  Word& operator()(std::size_t number) { return Words[number - 1]; }
};

// Fills `words` with the maximal runs of non-blank characters of `text`, in
// order; a word longer than 31 characters is cut, words after the 20th are lost.
void SplitWords(WordList& words, std::string_view text);
