// SPDX-License-Identifier: MIT
#include "text/word_splitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "text/sixteen_chars.h"
#include "text/text_ops.h"

namespace {

// The places of the bits set in eight bits, lowest first, and how many
// there are, so that the places of eight characters are taken at once
// whatever their number.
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

// Notes the places of the bits set in `bits` (eight places from `at` on) at
// `edges` + `count`, all eight entries of the table at once, and returns the
// count moved on by those in use; the next eight write over the rest.
inline std::size_t NotePlaces(std::uint8_t* edges, std::size_t count, std::size_t at,
                              unsigned bits) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  const SetBits& set = SetBitsOf[bits];
  std::uint64_t places;
  std::memcpy(&places, set.Places.data(), sizeof(places));
  // No place is above 255, so no sum carries into the next.
  places += at * Ones;
  std::memcpy(edges + count, &places, sizeof(places));
  return count + set.Count;
}

// Notes the places where a blank and a non-blank meet in the sixteen
// characters from `at` on, given a bit for each that is a blank and whether
// the character before them is one: the bits that differ from the one
// before them.
inline std::size_t NoteStep(std::uint8_t* edges, std::size_t count, std::size_t at, unsigned blanks,
                            unsigned blankBefore) {
  unsigned meets = (blanks ^ (blanks << 1 | blankBefore)) & 0xFFFFu;
  count = NotePlaces(edges, count, at, meets & 0xFFu);
  return NotePlaces(edges, count, at + 8, meets >> 8);
}

// The last place from which sixteen characters lie within the room of a
// Str255 (255 characters).
constexpr std::size_t LastSixteen = Str255::MaxLength - 16;

// The blanks of the last step, at `at`, of `text`: sixteen characters from
// the text's room, which holds 255 whatever the text's length; a step from
// place 240 on takes the sixteen that end the room. The characters of the
// room past the text are unset and count as blanks, as if blanks stood
// after the text.
inline unsigned LastBlankBits(const Str255& text, std::size_t at) {
  unsigned blanks;
  if (at <= LastSixteen) [[likely]] {
    blanks = EqualBits(LoadSixteen(text.Room() + at), ' ');
  } else {
    blanks = EqualBits(LoadSixteen(text.Room() + LastSixteen), ' ') >> (at - LastSixteen);
  }
  return blanks | ~0u << (text.Length() - at);
}

// Notes the place and length of each word of `text` in `words`; the text
// itself is left to the caller.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
[[gnu::always_inline]] inline void PlaceWords(WordList& words, const Str255& text) {
  // The words are the maximal runs of non-blank characters. The blanks are
  // marked sixteen characters a step, a bit for each; every step but the
  // last lies within the text. The places where a blank and a non-blank
  // meet alternate between the start of a word and the end of it; the text
  // is taken as if blanks stood before and after it. A text of at most 255
  // characters has at most 256 such places, and each step writes eight more
  // than it keeps. The first 2 * MaxWords are set from the start, since the
  // words are taken from them whatever their number.
  std::array<std::uint8_t, Str255::MaxLength + 1 + 8> edges;
  std::fill_n(edges.data(), 2 * MaxWords, std::uint8_t{0});
  std::size_t edgeCount = 0;
  unsigned blankBefore = 1;
  std::size_t at = 0;
  for (; at + 16 < text.Length(); at += 16) {
    unsigned blanks = EqualBits(LoadSixteen(text.Data() + at), ' ');
    edgeCount = NoteStep(edges.data(), edgeCount, at, blanks, blankBefore);
    blankBefore = blanks >> 15;
  }
  edgeCount = NoteStep(edges.data(), edgeCount, at, LastBlankBits(text, at), blankBefore);
  // A word that fills the text up to a multiple of sixteen characters ends
  // after the last of them; after a word's end, this place is not in use.
  edges[edgeCount] = static_cast<std::uint8_t>(text.Length());
  std::size_t found = (edgeCount + 1) / 2;

  // Every one of the MaxWords places and lengths is set, those past the
  // words found from places not in use: one loop of a fixed length.
  for (std::size_t w = 0; w < MaxWords; ++w) {
    std::uint8_t start = edges[2 * w];
    std::uint8_t length = static_cast<std::uint8_t>(edges[2 * w + 1] - start);
    words.Start[w] = start;
    words.Length[w] = length < MaxWordLength ? length : MaxWordLength;
  }
  words.WordCount = static_cast<std::uint8_t>(found < MaxWords ? found : MaxWords);
}

}  // namespace

void SplitWords(WordList& words, std::string_view text) {
  // The text is copied first, into the list's own room, which the split
  // then reads sixteen characters at a time; the copy allows the text to be
  // a part of the list's own text.
  words.Text = text;
  words.Line = words.Text.Data();
  PlaceWords(words, words.Text);
}

void SplitCommandWords(WordList& words, const Str255& line) {
  // The line after its first character is copied in whole blocks of 64
  // (the first block even for a short line), and the copy is upper-cased where it stands: no text
  // is made in between. Character k of the list's text is character k + 1 of the line, so a block
  // that would read past the line's room of 256 is taken from one place earlier, where it ends with
  // the room's last character but one.
  constexpr std::size_t Block = Str255::Block;
  std::size_t length = line.Empty() ? 0 : line.Length() - 1;
  words.Text.Clear();
  char* to = words.Text.End();
  for (std::size_t at = 0; at == 0 || at < length; at += Block) {
    std::size_t from = std::min(at, Str255::MaxLength - Block);
    std::memcpy(to + from, line.Room() + 1 + from, Block);
  }
  words.Text.Grow(length);
  UpperInPlace(words.Text);
  words.Line = words.Text.Data();
  PlaceWords(words, words.Text);
}

void SplitLineWords(WordList& words, const Str255& line) {
  PlaceWords(words, line);
  words.Line = line.Data();
}
