// SPDX-License-Identifier: MIT
#include "text/sixty_four_chars.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/text_with.h"

namespace {

TEST(SixtyFourChars, EqualBitsGiveEachPlaceItsOwnBit) {
  // Every place of each of the four sixteens, so a step put at the wrong
  // place or lost shows, and characters beside the one asked for.
  for (char other : {'a', '\x0E', '\0', '\xFF'}) {
    // 0x0C differs from the carriage return, 0x0D, in its lowest bit alone and 0x8D in its highest
    // alone, so a comparison that ignores either bit fails.
    for (char c : {'\r', '\x0C', '\x8D'}) {
      for (std::size_t at = 0; at < 64; ++at) {
        // The one is 64 bits wide because a plain int could not be shifted to the places from 32
        // up.
        std::uint64_t expected = c == '\r' ? std::uint64_t{1} << at : 0;
        EXPECT_EQ(EqualBits64(TextWith(64, other, c, at).data(), '\r'), expected)
            << int(c) << " at " << at << " among " << int(other);
      }
    }
  }
  EXPECT_EQ(EqualBits64(std::string(64, '\r').data(), '\r'), ~std::uint64_t{0});
}

TEST(SixtyFourChars, ControlBitsGiveEachPlaceItsOwnBit) {
  for (char other : {'x', ' ', '\x80', '\xFF'}) {
    // 31 and 32 stand on both sides of the limit; 127 is not marked, nor are 128 and 255, which a
    // signed comparison would take for values below 32.
    for (int value : {0, 7, 9, 13, 26, 31, 32, 127, 128, 255}) {
      for (std::size_t at = 0; at < 64; ++at) {
        std::uint64_t expected = value < 32 ? std::uint64_t{1} << at : 0;
        std::string text = TextWith(64, other, static_cast<char>(value), at);
        EXPECT_EQ(ControlBits64(text.data()), expected)
            << value << " at " << at << " among " << int(other);
      }
    }
  }
  EXPECT_EQ(ControlBits64(std::string(64, '\t').data()), ~std::uint64_t{0});
}

TEST(SixtyFourChars, BraceOrQuoteBitsGiveEachPlaceItsOwnBit) {
  for (char c : {'{', '}', '\'', '|', 'z', '\xFB'}) {
    for (std::size_t at = 0; at < 64; ++at) {
      // The bar lies between the braces and is marked with them; z is just below the opening
      // brace, and 0xFB is that brace with its high bit set.
      bool marked = c != 'z' && c != '\xFB';
      std::uint64_t bits = BraceOrQuoteBits64(TextWith(64, 'x', c, at).data());
      EXPECT_EQ(bits, marked ? std::uint64_t{1} << at : 0) << int(c) << " at " << at;
    }
  }
}

}  // namespace
