// SPDX-License-Identifier: MIT
#include "text/text_ops.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The sixteen characters at `p` with each of a..z replaced by its capital:
// CaseBit is taken from every small letter. With SSE2 a small letter is a
// character above 'a' - 1 and below 'z' + 1 as a signed byte (those from 128
// up are below zero); elsewhere the same for eight characters at a time,
// from the low seven bits of each and its high bit: no sum carries into the
// next character, and the mark of a small letter, its high bit, moved down
// two places is its CaseBit.
inline void UpperSixteen(char* p) {
#if defined(__SSE2__)
  __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i small = _mm_and_si128(_mm_cmpgt_epi8(chars, _mm_set1_epi8('a' - 1)),
                                _mm_cmplt_epi8(chars, _mm_set1_epi8('z' + 1)));
  chars = _mm_sub_epi8(chars, _mm_and_si128(small, _mm_set1_epi8(CaseBit)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chars);
#else
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  constexpr std::uint64_t Low7 = Ones * 0x7F;
  for (std::size_t half = 0; half < 16; half += 8) {
    std::uint64_t chars;
    std::memcpy(&chars, p + half, 8);
    std::uint64_t low = chars & Low7;
    std::uint64_t fromA = low + Ones * (0x80 - 'a');
    std::uint64_t pastZ = low + Ones * (0x80 - 'z' - 1);
    std::uint64_t small = fromA & ~pastZ & ~chars & Ones * 0x80;
    static_assert(0x80 >> 2 == CaseBit);
    chars ^= small >> 2;
    std::memcpy(p + half, &chars, 8);
  }
#endif
}

}  // namespace

void UpperInPlace(Str255& text) {
  // The steps of sixteen start at multiples of sixteen, so the last one ends
  // within the room of 256.
  char* room = text.Empty() ? text.End() : &text[0];
  for (std::size_t at = 0; at < text.Length(); at += 16) UpperSixteen(room + at);
}

Str255 NumStr(long long number, std::uint8_t width, char pad) {
  char room[LineText::Room];
  LineText text(room);
  AppendNumStr(text, number, width, pad);
  return Str255(text.View());
}
