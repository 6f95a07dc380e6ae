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

TEST(AnyControl, FindsACharacterBelow32AnywhereAndNothingElse) {
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < 8; ++at) {
      std::string text = TextWith(8, 'x', static_cast<char>(value), at);
      ASSERT_EQ(AnyControl(EightChars(text.data())), value < 32) << value << " at " << at;
    }
  }
  // Bytes from 128 up next to a control character do not hide it.
  EXPECT_TRUE(AnyControl(EightChars("\x80\xFF\x0D\xFF\x80\x80\x80\x80")));
  EXPECT_FALSE(AnyControl(EightChars("\x80\xFF\x20\xFF\x7F\x80\x80\x80")));
}

TEST(AnyControl, LooksAtEveryCharacterOfATextOfAnyLength) {
  // Lengths below, at and past multiples of eight, with the control
  // character at every place, the last above all.
  for (std::size_t length = 1; length <= 40; ++length) {
    std::string clean(length, 'y');
    EXPECT_FALSE(AnyControl(clean.data(), clean.size())) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = clean;
      text[at] = '\a';
      EXPECT_TRUE(AnyControl(text.data(), text.size())) << length << " at " << at;
    }
  }
  // Nothing past the end is looked at.
  std::string withTail = std::string(9, 'z') + "\r";
  EXPECT_FALSE(AnyControl(withTail.data(), 9));
  EXPECT_FALSE(AnyControl(withTail.data(), 0));
}

}  // namespace
