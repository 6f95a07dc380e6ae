// SPDX-License-Identifier: MIT
// The one word list that every split overwrites: the words of the last
// definition line split, up to MaxWords of up to 31 characters each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text/bounded_string.h"

constexpr std::size_t MaxWords = 20;
constexpr std::size_t MaxWordLength = 31;

// The list keeps one copy of the text it was split from and the place and
// length of each word in it, so a word costs no copy of its own and a copied
// list stands on its own.
struct WordList {
  Str255 Text;
  // 0-based place in Text of each word in use, and its length (at most 31).
  std::array<std::uint8_t, MaxWords> Start{};
  std::array<std::uint8_t, MaxWords> Length{};
  std::uint8_t WordCount = 0;

  // 1-based, as words are counted along a line; a word beyond
  // WordCount is empty.
  std::string_view operator()(std::size_t number) const {
    if (number > WordCount) return {};
    return std::string_view(Text.Data() + Start[number - 1], Length[number - 1]);
  }
};

// Fills `words` with the maximal runs of non-blank characters of `text`, in
// order; a word longer than 31 characters is cut, words after the 20th are lost.
void SplitWords(WordList& words, std::string_view text);
