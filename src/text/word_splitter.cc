// SPDX-License-Identifier: MIT
#include "text/word_splitter.h"

#include <array>
#include <cstdint>

#include "text/eight_chars.h"

namespace {

// Bit k set when character `at` + k of the text is a blank; the places past
// the end of the text count as blanks. The last characters of a text of
// eight or more are taken from the eight that end it, without reading past
// it. Marked to be put in place: with the splitter's loop in both splits,
// g++ made it a call for every eight characters.
[[gnu::always_inline]] inline unsigned BlankBits(std::string_view text, std::size_t at) {
  std::size_t left = text.size() - at;
  if (left >= 8) return BitsOf(MarksOf(EightChars(text.data() + at), ' '));
  unsigned past = 0xFFu << left;
  if (text.size() >= 8) {
    unsigned last = BitsOf(MarksOf(EightChars(text.data() + text.size() - 8), ' '));
    return (last >> (8 - left) | past) & 0xFF;
  }
  unsigned bits = past & 0xFF;
  for (std::size_t k = 0; k < left; ++k) bits |= (text[at + k] == ' ' ? 1u : 0u) << k;
  return bits;
}

// The places of the bits set in eight bits, lowest first, and how many
// there are: the number of places where a blank and a non-blank meet
// differs from one eight characters to the next, and a loop over them
// would guess wrong where it ends.
struct SetBits {
  std::array<std::uint8_t, 8> Places{};
  std::uint8_t Count = 0;
};

constexpr std::array<SetBits, 256> SetBitsOf = [] {
  std::array<SetBits, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned k = 0; k < 8; ++k) {
      if (bits >> k & 1) table[bits].Places[table[bits].Count++] = static_cast<std::uint8_t>(k);
    }
  }
  return table;
}();

// Notes the place and length of each word of `text` in `words`; the text
// itself is left to the caller. Put in place in both splits: a call of its
// own cost more than the copy it saves.
[[gnu::always_inline]] inline void PlaceWords(WordList& words, std::string_view text) {
  // The words are the maximal runs of non-blank characters. The blanks are
  // marked eight characters at a time, a bit for each, and the bits that
  // differ from the one before them are the places where a blank and a
  // non-blank meet: the places alternate between the start of a word and
  // the end of it. The text is taken as if blanks stood before and after it,
  // so a word that runs to the end of it ends there. A text of at most 255
  // characters has at most 256 such places.
  // The places of each eight characters are taken from the table of places
  // for their eight bits, all eight entries at once; the count moves on by
  // those in use, and the next eight write over the rest.
  std::array<std::uint8_t, Str255::MaxLength + 1 + 8> edges;
  std::size_t edgeCount = 0;
  unsigned blankBefore = 1;
  for (std::size_t at = 0; at < text.size(); at += 8) {
    unsigned blanks = BlankBits(text, at);
    unsigned meets = (blanks ^ (blanks << 1 | blankBefore)) & 0xFF;
    blankBefore = blanks >> 7;
    const SetBits& set = SetBitsOf[meets];
    for (std::size_t k = 0; k < 8; ++k) {
      edges[edgeCount + k] = static_cast<std::uint8_t>(at + set.Places[k]);
    }
    edgeCount += set.Count;
  }
  // A word that fills the text up to a multiple of eight characters ends
  // after the last of them.
  if (edgeCount % 2 == 1) edges[edgeCount++] = static_cast<std::uint8_t>(text.size());

  std::size_t count = edgeCount / 2 < MaxWords ? edgeCount / 2 : MaxWords;
  for (std::size_t w = 0; w < count; ++w) {
    std::size_t length = static_cast<std::size_t>(edges[2 * w + 1] - edges[2 * w]);
    words.Start[w] = edges[2 * w];
    words.Length[w] = static_cast<std::uint8_t>(length < MaxWordLength ? length : MaxWordLength);
  }
  words.WordCount = static_cast<std::uint8_t>(count);
}

}  // namespace

void SplitWords(WordList& words, std::string_view text) {
  if (text.size() > Str255::MaxLength) text = text.substr(0, Str255::MaxLength);
  PlaceWords(words, text);
  // The text is copied last: it may be a part of the list's own text.
  words.Text = text;
  words.Line = words.Text.Data();
}

void SplitLineWords(WordList& words, const Str255& line) {
  PlaceWords(words, line);
  words.Line = line.Data();
}
