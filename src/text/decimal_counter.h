// SPDX-License-Identifier: MIT
// A count kept as its decimal text, counted up in place: the line number that
// every echoed line begins with, so that no line converts a number to text.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/line_text.h"

class DecimalCounter {
 public:
  // Room for the 20 digits of the largest count, and eight characters after
  // them, so that a short form can be copied as eight characters at once.
  static constexpr std::size_t MaxDigits = 20;

  DecimalCounter() { Reset(); }

  // Back to 0.
  void Reset() {
    Digits.fill(' ');
    Digits[MaxDigits - 1] = '0';
    Count = 1;
  }

  // Adds 1: the nines at the end become zeros, and the digit before them
  // goes up by one (a blank before them becomes a new first digit, 1). A
  // count of 20 nines is never reached.
  void Increment() {
    std::size_t at = MaxDigits - 1;
    while (Digits[at] == '9') Digits[at--] = '0';
    if (Digits[at] == ' ') {
      Digits[at] = '1';
      ++Count;
    } else {
      ++Digits[at];
    }
  }

  // The count as a number.
  std::int64_t Value() const {
    std::int64_t value = 0;
    for (char digit : View()) value = value * 10 + (digit - '0');
    return value;
  }

  // The last 16 places of the digits, blanks before the first: the count
  // taken in two moves, for a line noted in passing whose number is read
  // only when a warning names it (ValueOf). No count reaches 17 digits.
  struct Places {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    bool operator==(const Places&) const = default;
  };
  Places LastPlaces() const {
    Places places;
    std::memcpy(&places.High, Digits.data() + MaxDigits - 16, 8);
    std::memcpy(&places.Low, Digits.data() + MaxDigits - 8, 8);
    return places;
  }
  // The number the places stand for, eight places a step: each digit's low
  // four bits (a blank's are 0), then pairs, fours and the eight of them
  // summed by one multiply each. For a number read at every table (its
  // NAME's line, the line that closes it), where Value goes digit by digit.
  static std::int64_t ValueOf(const Places& places) {
    return static_cast<std::int64_t>(EightPlaces(places.High) * 100'000'000 +
                                     EightPlaces(places.Low));
  }
  static std::uint64_t EightPlaces(std::uint64_t places) {
    if constexpr (std::endian::native == std::endian::big) places = __builtin_bswap64(places);
    places = ((places & 0x0F0F0F0F0F0F0F0FULL) * (10 * 256 + 1)) >> 8;
    places = ((places & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;
    return ((places & 0x0000FFFF0000FFFFULL) * (10000 * 4294967296ULL + 1)) >> 32;
  }

  std::string_view View() const {
    return std::string_view(Digits.data() + MaxDigits - Count, Count);
  }

  // The digits right-aligned in `width` columns (wider counts take the room
  // they need), appended to `line`. `width` is at most 8: the usual form is
  // then copied as eight characters at once (blanks before the digits and
  // the room after them), and the line takes as many as it needs; a longer
  // form is copied apart.
  void AppendTo(LineText& line, std::size_t width) const {
    std::size_t length = std::max(width, Count);
    if (length > 8) {
      AppendLong(line, length);
      return;
    }
    std::copy_n(Digits.data() + MaxDigits - length, 8, line.End());
    line.Grow(length);
  }

 private:
  [[gnu::noinline]] void AppendLong(LineText& line, std::size_t length) const {
    length = std::min(length, MaxDigits);
    line.Append(std::string_view(Digits.data() + MaxDigits - length, length));
  }

  std::array<char, MaxDigits + 8> Digits;
  std::size_t Count = 1;
};
