// SPDX-License-Identifier: MIT
// The one word list that every split overwrites: the words of the last
// definition line split, up to MaxWords of up to 31 characters each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "field_types/limits.h"
#include "text/bounded_string.h"

// The list keeps one copy of the text it was split from and the place and
// length of each word in it, so a word costs no copy of its own and a copied
// list stands on its own. A line that stays where it is for the whole run
// (SplitLineWords) is referred to instead of copied.
struct WordList {
  Str255 Text;
  // The text the words were split from: Text, or the line the list refers to.
  const char* Line = Text.Data();
  // 0-based place in Line of each word in use, and its length (at most 31).
  std::array<std::uint8_t, MaxWords> Start{};
  std::array<std::uint8_t, MaxWords> Length{};
  std::uint8_t WordCount = 0;

  WordList() = default;
  WordList(const WordList& other) { *this = other; }
  WordList& operator=(const WordList& other) {
    Text = other.Text;
    // A copy of a list that keeps its own text refers to its own copy.
    Line = other.Line == other.Text.Data() ? Text.Data() : other.Line;
    Start = other.Start;
    Length = other.Length;
    WordCount = other.WordCount;
    return *this;
  }

  // 1-based, as words are counted along a line; a word beyond
  // WordCount is empty.
  std::string_view operator()(std::size_t number) const {
    if (number > WordCount) return {};
    return std::string_view(Line + Start[number - 1], Length[number - 1]);
  }
};

// Fills `words` with the maximal runs of non-blank characters of `text`, in
// order; a word longer than 31 characters is cut, words after the 20th are lost.
void SplitWords(WordList& words, std::string_view text);
// The same split of the upper-cased text of `line` after its first
// character (a command line's tilde), which the list keeps as its own text.
void SplitCommandWords(WordList& words, const Str255& line);
// The same split of a line that lives for the whole run and is not changed
// before the list is split again (the reader's Params, which only the next
// record read changes): the list refers to the line and keeps no copy.
void SplitLineWords(WordList& words, const Str255& line);
