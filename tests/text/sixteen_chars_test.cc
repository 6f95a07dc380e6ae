// SPDX-License-Identifier: MIT
#include "text/sixteen_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/text_with.h"

namespace {

// The bits of both forms are checked: the one this processor uses and the
// one of two steps of eight (the same on a processor without SSE2).
struct NativeForm {
  static unsigned Equal(const std::string& text, char c) {
    return EqualBits(LoadSixteen(text.data()), c);
  }
  static unsigned Control(const std::string& text) { return ControlBits(LoadSixteen(text.data())); }
  static unsigned Unprintable(const std::string& text) {
    return UnprintableBits(LoadSixteen(text.data()));
  }
};
struct PortableForm {
  static unsigned Equal(const std::string& text, char c) {
    return portable::EqualBits(portable::LoadSixteen(text.data()), c);
  }
  static unsigned Control(const std::string& text) {
    return portable::ControlBits(portable::LoadSixteen(text.data()));
  }
  static unsigned Unprintable(const std::string& text) {
    return portable::UnprintableBits(portable::LoadSixteen(text.data()));
  }
};

template <typename Chars>
class SixteenCharsTest : public ::testing::Test {};
using BothForms = ::testing::Types<NativeForm, PortableForm>;
TYPED_TEST_SUITE(SixteenCharsTest, BothForms);

TYPED_TEST(SixteenCharsTest, EqualBitsMarkExactlyTheCharactersThatEqualTheOneAskedFor) {
  // Every byte value in every place, among neighbours that a borrow or a
  // carry between bytes would disturb.
  for (char other : {'a', '\0', '\xFF', '!'}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 16; ++at) {
        char c = static_cast<char>(value);
        unsigned bits = TypeParam::Equal(TextWith(16, other, c, at), ' ');
        unsigned expected = 0;
        for (std::size_t k = 0; k < 16; ++k) {
          if ((k == at ? c : other) == ' ') expected |= 1u << k;
        }
        ASSERT_EQ(bits, expected) << value << " at " << at << " among " << int(other);
      }
    }
  }
}

TYPED_TEST(SixteenCharsTest, ControlBitsMarkExactlyTheCharactersBelow32) {
  for (char other : {'x', '\x1F', '\x20', '\x80', '\xFF'}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 16; ++at) {
        char c = static_cast<char>(value);
        unsigned bits = TypeParam::Control(TextWith(16, other, c, at));
        unsigned expected = 0;
        for (std::size_t k = 0; k < 16; ++k) {
          if (static_cast<unsigned char>(k == at ? c : other) < 32) expected |= 1u << k;
        }
        ASSERT_EQ(bits, expected) << value << " at " << at << " among " << int(other);
      }
    }
  }
}

TYPED_TEST(SixteenCharsTest, UnprintableBitsMarkExactlyTheCharactersOutside32To126) {
  for (char other : {'x', '\x1F', '\x20', '\x7E', '\x7F', '\x80', '\xFF'}) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 16; ++at) {
        char c = static_cast<char>(value);
        unsigned bits = TypeParam::Unprintable(TextWith(16, other, c, at));
        unsigned expected = 0;
        for (std::size_t k = 0; k < 16; ++k) {
          auto byte = static_cast<unsigned char>(k == at ? c : other);
          if (byte < 32 || byte > 126) expected |= 1u << k;
        }
        ASSERT_EQ(bits, expected) << value << " at " << at << " among " << int(other);
      }
    }
  }
}

TEST(HoldsUnprintable, SeesEveryPlaceOfTheTextAndNothingPastIt) {
  // Every length up to three steps and a little more, an unprintable byte
  // at each place of the text and just past it, where the bytes that follow
  // are unprintable too.
  for (std::size_t length = 0; length <= 50; ++length) {
    std::string room(length, 'x');
    room.append(16, '\x01');
    EXPECT_FALSE(HoldsUnprintable(room.data(), length)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (char c : {'\x1F', '\x7F', '\x80', '\xFF', '\0'}) {
        std::string text = room;
        text[at] = c;
        ASSERT_TRUE(HoldsUnprintable(text.data(), length)) << length << " at " << at << int(c);
      }
    }
    for (char c : {' ', '~'}) {
      std::string text = room;
      std::fill_n(text.begin(), static_cast<std::ptrdiff_t>(length), c);
      EXPECT_FALSE(HoldsUnprintable(text.data(), length)) << length << int(c);
    }
  }
}

}  // namespace
