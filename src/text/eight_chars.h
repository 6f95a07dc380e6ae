// SPDX-License-Identifier: MIT
// Eight characters looked at in one step: the characters as one 64-bit word,
// a mark on each of them that equals a given character, and those marks as
// one bit per character. They are the portable half of the sixteen-character
// steps (sixteen_chars.h) and the word of a table name's hash: each step
// takes eight characters instead of one, the same way whatever the
// characters are.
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

// The marks as eight bits, bit k for character k: the multiplication moves
// the high bit of byte k to bit 56 + k, and no two of them meet.
inline unsigned BitsOf(std::uint64_t marks) {
  return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}
