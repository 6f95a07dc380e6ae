// SPDX-License-Identifier: MIT
#include "text/text_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/test_line.h"

namespace {

// Only a..z and A..Z change case; every other byte, those from 128 up
// included, stays as it is.
TEST(LetterCase, ChangesOnlyAsciiLetters) {
  for (int value = 0; value < 256; ++value) {
    char c = static_cast<char>(value);
    bool small = value >= 'a' && value <= 'z';
    bool capital = value >= 'A' && value <= 'Z';
    EXPECT_EQ(UpCase(c), small ? static_cast<char>(value - 32) : c) << value;
    EXPECT_EQ(LowCase(c), capital ? static_cast<char>(value + 32) : c) << value;
    EXPECT_EQ(IsLetter(c), small || capital) << value;
  }
}

// Every length up to a full line, so the last step of sixteen ends at every
// place of its step, with every character value at many places.
TEST(UpperInPlace, UpperCasesLettersOnlyAtEveryLengthAndPlace) {
  for (std::size_t length = 0; length <= 255; ++length) {
    std::string text;
    for (std::size_t k = 0; k < length; ++k)
      text += static_cast<char>((k * 37 + length * 11) % 256);
    std::string expected = text;
    for (char& c : expected) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    Str255 line(text);
    UpperInPlace(line);
    ASSERT_EQ(line.View(), expected) << length;
  }
}

TEST(EqualUpper, ComparesAsIfBothTextsWereUpperCased) {
  const struct {
    std::string A;
    std::string B;
    bool Equal;
  } cases[] = {
      {"custno", "CUSTNO", true},   // small and capital letters
      {"CustNo", "cUSTnO", true},   // mixed both ways
      {"", "", true},               // two empty texts
      {"a1_$", "A1_$", true},       // other characters as they are
      {"cust", "custno", false},    // another length
      {"custno", "cust", false},    // the other way round
      {"custnp", "CUSTNO", false},  // the last letter differs
      {"a{", "A[", false},          // only letters change case
      {"\xe9", "\xc9", false},      // high bytes are no letters
      {"a\tb", "A b", false},       // a tab is no blank
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualUpper(c.A, c.B), c.Equal) << "'" << c.A << "' '" << c.B << "'";
    Str255 a(c.A);
    Str255 b(c.B);
    UpperInPlace(a);
    UpperInPlace(b);
    EXPECT_EQ(EqualUpper(c.A, c.B), a.View() == b.View()) << c.A;
  }
}

TEST(TrimRight, RemovesTrailingBlanksOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc   ", "abc"},
      {"   ", ""},
      {"", ""},
      {"  lead", "  lead"},
      {"a b ", "a b"},
      {"tab\t", "tab\t"},  // a tab is not a blank
      {"tab\t  ", "tab\t"},
      {"ctl\x01 ", "ctl\x01"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(TrimRight(text), expected) << "'" << text << "'";
    Str255 line(text);
    TrimRight(line);
    EXPECT_EQ(line.View(), expected) << "'" << text << "' cut where it stands";
  }
}

TEST(NumStr, WritesDecimalPaddedToWidth) {
  const struct {
    long long Number;
    int Width;
    char Pad;
    std::string Expected;
  } cases[] = {
      {7, 3, ' ', "  7"},
      {12, 0, ' ', "12"},
      {12, 1, ' ', "12"},  // digits already as long: no pad
      {0, 0, ' ', "0"},
      {0, 4, ' ', "   0"},
      {-5, 0, ' ', "-5"},
      {-5, 4, ' ', "  -5"},
      {42, 5, '0', "00042"},
      {9999, 4, ' ', "9999"},
      {32767, 4, ' ', "32767"},
      {-32768, 0, ' ', "-32768"},
      // Line numbers past the 16-bit range are written in full.
      {32768, 4, ' ', "32768"},
      {65536, 4, ' ', "65536"},
      {1234567, 4, ' ', "1234567"},
      {9223372036854775807LL, 0, ' ', "9223372036854775807"},
      {-9223372036854775807LL - 1, 0, ' ', "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumStr(c.Number, static_cast<std::uint8_t>(c.Width), c.Pad).View(), c.Expected)
        << c.Number;
  }
}

TEST(DecimalLength, CountsTheDigitsAndTheSign) {
  const std::pair<long long, std::size_t> cases[] = {
      {0, 1},
      {9, 1},
      {10, 2},
      {99, 2},
      {100, 3},
      {128, 3},
      {255, 3},
      {-1, 2},
      {-9, 2},
      {-10, 3},
      {1000, 4},
      {9223372036854775807LL, 19},
      {-9223372036854775807LL - 1, 20},
  };
  for (const auto& [number, length] : cases) {
    EXPECT_EQ(DecimalLength(number), length) << number;
    EXPECT_EQ(NumStr(number, 0, ' ').Length(), length) << number;
  }
}

TEST(AppendNumStr, AppendsTheSameFormAndCutsAtAFullLine) {
  TestLine line("{");
  AppendNumStr(line.Line, 7, 3, ' ');
  AppendNumStr(line.Line, -12, 0, ' ');
  EXPECT_EQ(line.Line.View(), "{  7-12");

  TestLine nearlyFull(std::string(252, 'x'));
  AppendNumStr(nearlyFull.Line, 12345, 6, '0');
  EXPECT_EQ(nearlyFull.Line.Length(), 255u);
  EXPECT_EQ(nearlyFull.Line.View().substr(252), "012");

  // The sign stands after the pad characters and is cut like a digit.
  TestLine signAtTheEnd(std::string(252, 'x'));
  AppendNumStr(signAtTheEnd.Line, -45, 5, ' ');
  EXPECT_EQ(signAtTheEnd.Line.View().substr(252), "  -");
  TestLine padsOnly(std::string(254, 'x'));
  AppendNumStr(padsOnly.Line, 7, 200, '.');
  EXPECT_EQ(padsOnly.Line.View().substr(250), "xxxx.");
  // A width wider than the room after the line still pads in full.
  TestLine wide("<");
  AppendNumStr(wide.Line, -3, 70, ' ');
  EXPECT_EQ(wide.Line.View(), "<" + std::string(68, ' ') + "-3");
  // The longest number, in a line whose room is nearly used.
  TestLine longest(std::string(254, 'x'));
  AppendNumStr(longest.Line, -9223372036854775807LL - 1, 4, ' ');
  EXPECT_EQ(longest.Line.View(), std::string(254, 'x') + "-");
}

}  // namespace

// The bits of a store text come from its whole room, the unset characters
// after the text included: the room is filled with both characters first, so
// that a bit past the text, or one from the overlapping last step, shows.
template <std::size_t Capacity>
void CheckEitherBitsAtEveryPlaceAndLength() {
  for (std::size_t length = 0; length <= Capacity; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char c : {'{', '}'}) {
        BoundedString<Capacity> text(std::string(Capacity, '{'));
        text = std::string(Capacity, '}');
        std::string chars(length, 'x');
        chars[at] = c;
        text = chars;
        ASSERT_EQ(EitherBits(text, '{', '}'), std::uint64_t{1} << at)
            << Capacity << ": length " << length << ", at " << at;
        // The same bits as the room is copied, to each copy.
        std::array<char, BoundedString<Capacity>::RoomSize> first{}, second{};
        char* const copies[] = {first.data(), second.data()};
        ASSERT_EQ(CopyRoomEitherBits(text, copies, '{', '}'), std::uint64_t{1} << at)
            << Capacity << ": length " << length << ", at " << at;
        ASSERT_EQ(std::string_view(first.data(), length), chars);
        ASSERT_EQ(std::string_view(second.data(), length), chars);
      }
    }
    BoundedString<Capacity> none(std::string(Capacity, '{'));
    none = std::string(length, '|');
    ASSERT_EQ(EitherBits(none, '{', '}'), 0u) << Capacity << ": length " << length;
  }
}

TEST(EitherBits, MarkTheTwoCharactersAtEveryPlaceOfTheTextAndNoneAfterIt) {
  CheckEitherBitsAtEveryPlaceAndLength<16>();
  CheckEitherBitsAtEveryPlaceAndLength<25>();
  CheckEitherBitsAtEveryPlaceAndLength<50>();
  CheckEitherBitsAtEveryPlaceAndLength<63>();
  // Both at once, and characters next to them in value.
  BoundedString<25> text(std::string_view("a{b}c|d{{z}y", 12));
  EXPECT_EQ(EitherBits(text, '{', '}'), 0b101'1000'1010u);
  BoundedString<50> quote(std::string_view("O'Neil\0&'", 9));
  EXPECT_EQ(EitherBits(quote, '\'', '\0'), 0b1'0100'0010u);
}
