// SPDX-License-Identifier: MIT
// Sixteen characters looked at in one step, as a bit for each: where they
// equal a given character, where they are control characters, and where
// they are not printable ASCII. On
// processors with SSE2 (every x86-64) one load, compare and mask each; on
// others the same bits from two steps of eight characters. The caller makes
// sure that all sixteen characters from the place it gives are its own to
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/eight_chars.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The same bits from two steps of eight characters, for processors without
// SSE2 (and for the tests, on every processor).
namespace portable {

struct SixteenChars {
  std::uint64_t Low;
  std::uint64_t High;
};

inline SixteenChars LoadSixteen(const char* p) {
  return {EightChars(p), EightChars(p + 8)};
}

// The sixteen characters written at `p`, in their order.
inline void StoreSixteen(char* p, SixteenChars chars) {
  std::uint64_t low = chars.Low;
  std::uint64_t high = chars.High;
  if constexpr (std::endian::native == std::endian::big) {
    low = __builtin_bswap64(low);
    high = __builtin_bswap64(high);
  }
  std::memcpy(p, &low, 8);
  std::memcpy(p + 8, &high, 8);
}

inline unsigned EqualBits(SixteenChars chars, char c) {
  return BitsOf(MarksOf(chars.Low, c)) | BitsOf(MarksOf(chars.High, c)) << 8;
}

// Bit k set where character k equals any of `a`, `b` and `more`.
template <typename... More>
inline unsigned EqualBits(SixteenChars chars, char a, char b, More... more) {
  return ((EqualBits(chars, a) | EqualBits(chars, b)) | ... | EqualBits(chars, more));
}

// A byte below 32 is one whose low seven bits stay below 0x80 when 0x60 is
// added and whose high bit is clear; no sum carries into the next byte.
inline std::uint64_t ControlMarks(std::uint64_t chars) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((chars & Low7) + Ones * 0x60) | chars) & Ones * 0x80;
}

inline unsigned ControlBits(SixteenChars chars) {
  return BitsOf(ControlMarks(chars.Low)) | BitsOf(ControlMarks(chars.High)) << 8;
}

// A byte outside the printable ASCII range 32 to 126: a control character,
// DEL or one with its high bit set.
inline std::uint64_t UnprintableMarks(std::uint64_t chars) {
  constexpr std::uint64_t High = 0x8080808080808080ULL;
  return ControlMarks(chars) | (chars & High) | MarksOf(chars, 127);
}

inline unsigned UnprintableBits(SixteenChars chars) {
  return BitsOf(UnprintableMarks(chars.Low)) | BitsOf(UnprintableMarks(chars.High)) << 8;
}

// 0x80 in each byte of `chars` that is an apostrophe or above 'z' (123 to
// 127): the low seven bits of those reach 0x80 when 5 is added, and no sum
// carries into the next byte; a byte with its high bit set is none.
inline std::uint64_t BraceOrQuoteMarks(std::uint64_t chars) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
  return ((((chars & Low7) + Ones * 5) & ~chars) & Ones * 0x80) | MarksOf(chars, '\'');
}

inline unsigned BraceOrQuoteBits(SixteenChars chars) {
  return BitsOf(BraceOrQuoteMarks(chars.Low)) | BitsOf(BraceOrQuoteMarks(chars.High)) << 8;
}

}  // namespace portable

#if defined(__SSE2__)

struct SixteenChars {
  __m128i Chars;
};

inline SixteenChars LoadSixteen(const char* p) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}

inline void StoreSixteen(char* p, SixteenChars chars) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chars.Chars);
}

// Bit k set where character k equals `c`.
inline unsigned EqualBits(SixteenChars chars, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars.Chars, _mm_set1_epi8(c))));
}

// Bit k set where character k equals any of `a`, `b` and `more`: the
// compares joined before their one mask.
template <typename... More>
inline unsigned EqualBits(SixteenChars chars, char a, char b, More... more) {
  __m128i equal = _mm_or_si128(_mm_cmpeq_epi8(chars.Chars, _mm_set1_epi8(a)),
                               _mm_cmpeq_epi8(chars.Chars, _mm_set1_epi8(b)));
  ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(chars.Chars, _mm_set1_epi8(more)))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(equal));
}

// Bit k set where character k is a control character (below 32): the
// characters of 31 and below are those that the unsigned maximum with 31
// leaves at 31.
inline unsigned ControlBits(SixteenChars chars) {
  const __m128i last = _mm_set1_epi8(31);
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(chars.Chars, last), last)));
}

// Bit k set where character k is outside the printable ASCII range 32 to
// 126: adding 96 takes 32 to 126 to the signed bytes -128 to -34, and every
// other byte to -33 to 127.
inline unsigned UnprintableBits(SixteenChars chars) {
  __m128i moved = _mm_add_epi8(chars.Chars, _mm_set1_epi8(96));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(moved, _mm_set1_epi8(-34))));
}

// Bit k set where character k is an apostrophe or one of the five ASCII
// characters after 'z': the braces, '|', '~' and DEL. One compare (as
// signed bytes, above 'z') takes the braces with the three beside them,
// which a text seldom holds: where no bit is set, the text holds no brace
// and no apostrophe.
inline unsigned BraceOrQuoteBits(SixteenChars chars) {
  __m128i high = _mm_cmpgt_epi8(chars.Chars, _mm_set1_epi8('z'));
  __m128i quote = _mm_cmpeq_epi8(chars.Chars, _mm_set1_epi8('\''));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(high, quote)));
}

#else

using portable::BraceOrQuoteBits;
using portable::ControlBits;
using portable::EqualBits;
using portable::LoadSixteen;
using portable::SixteenChars;
using portable::StoreSixteen;
using portable::UnprintableBits;

#endif

// True when one of the `length` characters from `text` is outside the
// printable ASCII range 32 to 126. A text of sixteen characters or more is
// looked at sixteen at a time, the last sixteen ending with it; a shorter one
// in one step that reaches past it (the caller makes those characters its
// own to read), and what stands past the text is not counted.
inline bool HoldsUnprintable(const char* text, std::size_t length) {
#if defined(__SSE2__)
  if (length >= 16) {
    // Less 32, the printable characters are the bytes 0 to 94: the highest
    // byte of the text tells.
    const __m128i space = _mm_set1_epi8(32);
    __m128i highest = _mm_setzero_si128();
    for (std::size_t at = 0; at + 16 < length; at += 16) {
      highest = _mm_max_epu8(highest, _mm_sub_epi8(LoadSixteen(text + at).Chars, space));
    }
    highest = _mm_max_epu8(highest, _mm_sub_epi8(LoadSixteen(text + length - 16).Chars, space));
    const __m128i last = _mm_set1_epi8(94);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(highest, last), last)) != 0xFFFF;
  }
  unsigned inText = (1u << length) - 1;
  return (UnprintableBits(LoadSixteen(text)) & inText) != 0;
#else
  std::size_t at = 0;
  for (; length - at > 16; at += 16) {
    if (UnprintableBits(LoadSixteen(text + at)) != 0) return true;
  }
  unsigned inText = (1u << (length - at)) - 1;
  return (UnprintableBits(LoadSixteen(text + at)) & inText) != 0;
#endif
}
