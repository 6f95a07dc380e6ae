// SPDX-License-Identifier: MIT
// Sixty-four characters looked at in one step, as a bit for each: four steps
// of sixteen (sixteen_chars.h). The line read and the screen's look for
// control characters take the first 64 characters of a line so, whatever the
// line's length up to there: almost every definition line is shorter, and
// then needs one step. The caller makes sure that all 64 characters from the
// place it gives are its own to read.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/sixteen_chars.h"

// The same bits of the first 32 characters alone, for a look that takes the
// last 32 only where the first do not hold what it looks for.
inline std::uint64_t EqualBits32(const char* p, char c) {
  return std::uint64_t{EqualBits(LoadSixteen(p), c)} |
         std::uint64_t{EqualBits(LoadSixteen(p + 16), c)} << 16;
}

inline std::uint64_t ControlBits32(const char* p) {
  return std::uint64_t{ControlBits(LoadSixteen(p))} |
         std::uint64_t{ControlBits(LoadSixteen(p + 16))} << 16;
}

// Bit k set where character k equals `c`.
inline std::uint64_t EqualBits64(const char* p, char c) {
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    bits |= std::uint64_t{EqualBits(LoadSixteen(p + 16 * k), c)} << (16 * k);
  }
  return bits;
}

// Bit k set where character k is a control character (below 32).
inline std::uint64_t ControlBits64(const char* p) {
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    bits |= std::uint64_t{ControlBits(LoadSixteen(p + 16 * k))} << (16 * k);
  }
  return bits;
}

// Bit k set where character k is an apostrophe or above 'z', as
// BraceOrQuoteBits has it. All 64 characters are looked at whatever the
// length of the text they begin: a look at the last 32 only for a text that
// reaches them would be a branch on its length, guessed wrong for many.
inline std::uint64_t BraceOrQuoteBits64(const char* p) {
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    bits |= std::uint64_t{BraceOrQuoteBits(LoadSixteen(p + 16 * k))} << (16 * k);
  }
  return bits;
}
