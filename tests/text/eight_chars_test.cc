// SPDX-License-Identifier: MIT
#include "text/eight_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_with.h"

namespace {

TEST(EightChars, TakesTheFirstCharacterAsTheLowestByte) {
  EXPECT_EQ(EightChars("\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0807060504030201ULL);
}

TEST(MarksOf, MarksExactlyTheCharactersThatEqualTheOneAskedFor) {
  // Every byte value in every place, against a blank and against byte 0xFF,
  // the neighbours that a borrow or a carry would disturb.
  for (char other : {'a', '\0', '\xFF', '!'}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 8; ++at) {
        char c = static_cast<char>(value);
        std::uint64_t marks = MarksOf(EightChars(TextWith(8, other, c, at).data()), ' ');
        unsigned expected = 0;
        for (std::size_t k = 0; k < 8; ++k) {
          if ((k == at ? c : other) == ' ') expected |= 1u << k;
        }
        ASSERT_EQ(BitsOf(marks), expected) << value << " at " << at;
      }
    }
  }
}

}  // namespace
