// SPDX-License-Identifier: MIT
#include "text/sixteen_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "support/text_with.h"

namespace {

// The bits of both forms are checked: the one this processor uses and the
// one of two steps of eight (the same on a processor without SSE2).
struct NativeForm {
  static unsigned Equal(const std::string& text, char c) {
    return EqualBits(LoadSixteen(text.data()), c);
  }
  static unsigned EqualAny(const std::string& text) {
    return EqualBits(LoadSixteen(text.data()), '{', '}', '\'', '\0');
  }
  static unsigned Control(const std::string& text) { return ControlBits(LoadSixteen(text.data())); }
  static unsigned BraceOrQuote(const std::string& text) {
    return BraceOrQuoteBits(LoadSixteen(text.data()));
  }
  static unsigned Unprintable(const std::string& text) {
    return UnprintableBits(LoadSixteen(text.data()));
  }
};
struct PortableForm {
  static unsigned Equal(const std::string& text, char c) {
    return portable::EqualBits(portable::LoadSixteen(text.data()), c);
  }
  static unsigned EqualAny(const std::string& text) {
    return portable::EqualBits(portable::LoadSixteen(text.data()), '{', '}', '\'', '\0');
  }
  static unsigned Control(const std::string& text) {
    return portable::ControlBits(portable::LoadSixteen(text.data()));
  }
  static unsigned BraceOrQuote(const std::string& text) {
    return portable::BraceOrQuoteBits(portable::LoadSixteen(text.data()));
  }
  static unsigned Unprintable(const std::string& text) {
    return portable::UnprintableBits(portable::LoadSixteen(text.data()));
  }
};

template <typename Chars>
class SixteenCharsTest : public ::testing::Test {};
using BothForms = ::testing::Types<NativeForm, PortableForm>;
TYPED_TEST_SUITE(SixteenCharsTest, BothForms);

// Every byte value in every place, among each of `others`, neighbours that a
// borrow or a carry between bytes would disturb: the bits `bitsOf` gives for
// the sixteen characters are those of the characters that `marked` holds.
template <typename BitsOf, typename Marked>
void CheckEveryByteInEveryPlace(std::initializer_list<char> others, BitsOf bitsOf, Marked marked) {
  for (char other : others) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 16; ++at) {
        char c = static_cast<char>(value);
        unsigned bits = bitsOf(TextWith(16, other, c, at));
        unsigned expected = 0;
        for (std::size_t k = 0; k < 16; ++k) {
          if (marked(static_cast<unsigned char>(k == at ? c : other))) expected |= 1u << k;
        }
        ASSERT_EQ(bits, expected) << value << " at " << at << " among " << int(other);
      }
    }
  }
}

TYPED_TEST(SixteenCharsTest, EqualBitsMarkExactlyTheCharactersThatEqualTheOneAskedFor) {
  CheckEveryByteInEveryPlace(
      {'a', '\0', '\xFF', '!'}, [](const std::string& text) { return TypeParam::Equal(text, ' '); },
      [](unsigned char byte) { return byte == ' '; });
}

TYPED_TEST(SixteenCharsTest, EqualBitsOfSeveralMarkExactlyTheCharactersThatEqualAnyOfThem) {
  CheckEveryByteInEveryPlace(
      {'a', '\0', '{', '|'}, [](const std::string& text) { return TypeParam::EqualAny(text); },
      [](unsigned char byte) { return byte == '{' || byte == '}' || byte == '\'' || byte == 0; });
}

TYPED_TEST(SixteenCharsTest, BraceOrQuoteBitsMarkExactlyTheApostropheAndTheCharactersAboveZ) {
  CheckEveryByteInEveryPlace(
      {'a', '\0', '{', '\x80', '\xFB'},
      [](const std::string& text) { return TypeParam::BraceOrQuote(text); },
      [](unsigned char byte) { return byte == '\'' || (byte >= 123 && byte <= 127); });
}

TYPED_TEST(SixteenCharsTest, ControlBitsMarkExactlyTheCharactersBelow32) {
  CheckEveryByteInEveryPlace(
      {'x', '\x1F', '\x20', '\x80', '\xFF'},
      [](const std::string& text) { return TypeParam::Control(text); },
      [](unsigned char byte) { return byte < 32; });
}

TYPED_TEST(SixteenCharsTest, UnprintableBitsMarkExactlyTheCharactersOutside32To126) {
  CheckEveryByteInEveryPlace(
      {'x', '\x1F', '\x20', '\x7E', '\x7F', '\x80', '\xFF'},
      [](const std::string& text) { return TypeParam::Unprintable(text); },
      [](unsigned char byte) { return byte < 32 || byte > 126; });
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
