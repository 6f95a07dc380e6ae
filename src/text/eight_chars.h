// SPDX-License-Identifier: MIT
// Eight characters looked at in one step: the characters as one 64-bit word,
// a mark on each of them that equals a given character, and those marks as
// one bit per character. Every character of every line read passes the
// search for the line end, the word splitter and the screen's look for
// control characters; this way each step of them takes eight characters
// instead of one, the same way whatever the characters are
// (docs/performance.md).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The eight characters from `p` as one word, the first in the lowest byte.
inline std::uint64_t EightChars(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof(word));
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The eight characters with the bit of letter case (32) set in each: texts
// equal ignoring ASCII letter case give the same word. So do a few pairs of
// characters that are no letters, such as '@' and '`': equal words are a
// first test, which a comparison of the texts then makes sure of.
inline std::uint64_t CaseFolded(std::uint64_t chars) {
  return chars | 0x2020202020202020ULL;
}

// 0x80 in each byte of `chars` that equals `c`, 0 in every other byte. A byte
// of `diff` is 0 exactly where the character equals `c`: adding 0x7F to its
// low seven bits sets its high bit unless all of them are 0, and no sum
// carries into the next byte.
inline std::uint64_t MarksOf(std::uint64_t chars, char c) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
  std::uint64_t diff = chars ^ (Ones * static_cast<unsigned char>(c));
  return ~(((diff & Low7) + Low7) | diff | Low7);
}

// True when a character of `chars` is a control character (below 32): the
// subtraction sets the high bit of such a byte, of no byte from 32 to 127,
// and the high bits of the bytes from 128 up are cleared by `~chars`. A
// borrow from such a byte may set a mark above it as well, so the answer is
// for the eight together.
inline bool AnyControl(std::uint64_t chars) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  return ((chars - Ones * 32) & ~chars & (Ones * 0x80)) != 0;
}

// True when a character of `text` is a control character, looked at eight
// a step; the last few are taken from the eight that end the text, so that
// nothing past it is read.
inline bool AnyControl(const char* text, std::size_t length) {
  if (length < 8) {
    bool found = false;
    for (std::size_t k = 0; k < length; ++k) found |= static_cast<unsigned char>(text[k]) < 32;
    return found;
  }
  for (std::size_t at = 0; at + 8 < length; at += 8) {
    if (AnyControl(EightChars(text + at))) return true;
  }
  return AnyControl(EightChars(text + length - 8));
}

// The marks as eight bits, bit k for character k: the multiplication moves
// the high bit of byte k to bit 56 + k, and no two of them meet.
inline unsigned BitsOf(std::uint64_t marks) {
  return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}
