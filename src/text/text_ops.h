// SPDX-License-Identifier: MIT
// Pure helpers on bounded texts. Letters and letter case are plain ASCII:
// only a..z and A..Z are letters, and nothing else changes case.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "text/bounded_string.h"
#include "text/line_text.h"
#include "text/sixteen_chars.h"

// Replaces each of a..z in `text` by its capital in place, sixteen
// characters a step: every step lies within the text's room of 256
// characters; the unset characters after the text change as they may.
void UpperInPlace(Str255& text);

// The text without its trailing blanks (tabs and other characters stay).
// The reader cuts every line with it.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
inline std::string_view TrimRight(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}
// The same cut of a line of the store where it stands.
inline void TrimRight(Str255& text) {
  text.Truncate(TrimRight(text.View()).size());
}

// Decimal form of `number` preceded by `pad` up to `width` characters.
// Line numbers use it too, so it takes any number and never wraps.
Str255 NumStr(long long number, std::uint8_t width, char pad);

// The number of characters of the decimal form of `number`, its sign included.
constexpr std::size_t DecimalLength(long long number) {
  std::size_t length = number < 0 ? 2 : 1;
  for (; number <= -10 || number >= 10; number /= 10) ++length;
  return length;
}

// The same form appended to `line` (as much of it as fits): for the numbers
// that stand inside a longer line, which then needs no text of their own.
// Every element line has one.
// The standard conversion writes the sign and the digits straight into the
// room after the line; when they are fewer than `width`, they move right and
// the pad characters go in front, each place from the last back in one loop.
// The line then takes them, cut at its longest length. Only a width wider
// than that room (never one of the system's own) puts its pad characters in
// first.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
inline void AppendNumStr(LineText& line, long long number, std::uint8_t width, char pad) {
  if (width > LineText::Slack - 20) {
    line.AppendFill(pad, width - std::min<std::size_t>(width, DecimalLength(number)));
    width = 0;
  }
  char* at = line.End();
  std::size_t length =
      static_cast<std::size_t>(std::to_chars(at, at + LineText::Slack, number).ptr - at);
  if (length < width) {
    std::size_t pads = width - length;
    for (std::size_t k = width; k-- > 0;) at[k] = k >= pads ? at[k - pads] : pad;
    length = width;
  }
  line.Grow(length);
}

// Bit k set where character k of `text`, a short text of the store, is `a`
// or `b` (or any of `more`). The text's whole room is looked at, sixteen
// characters a step, the last step the sixteen that end the room (so nothing
// past it is read); the bits of the unset characters after the text are
// dropped. No branch depends on the characters: most texts hold none of
// them, and pass with one test of the result.
template <std::size_t Capacity, typename... More>
requires(Capacity >= 16 && Capacity < 64 && (std::is_same_v<More, char> && ...)) std::uint64_t
    EitherBits(const BoundedString<Capacity>& text, char a, char b, More... more) {
  std::uint64_t bits = 0;
  for (std::size_t at = 0; at < Capacity; at += 16) {
    std::size_t from = std::min(at, Capacity - 16);
    SixteenChars chars = LoadSixteen(text.Room() + from);
    bits |= std::uint64_t{EqualBits(chars, a, b, more...)} << from;
  }
  return bits & ((std::uint64_t{1} << text.Length()) - 1);
}

// The same bits, found as the text's whole room is copied to each of the
// places `to` gives, sixteen characters a step (the last step the sixteen
// that end the room): each step's characters are looked at as they are
// copied. Each place must have room for RoomSize characters.
template <std::size_t Capacity, std::size_t Copies, typename... More>
requires(Capacity >= 16 && Capacity < 64 && (std::is_same_v<More, char> && ...)) std::uint64_t
    CopyRoomEitherBits(const BoundedString<Capacity>& text, char* const (&to)[Copies], char a,
                       char b, More... more) {
  constexpr std::size_t Room = BoundedString<Capacity>::RoomSize;
  std::uint64_t bits = 0;
  for (std::size_t at = 0; at < Room; at += 16) {
    std::size_t from = std::min(at, Room - 16);
    SixteenChars chars = LoadSixteen(text.Room() + from);
    for (char* copy : to) StoreSixteen(copy + from, chars);
    bits |= std::uint64_t{EqualBits(chars, a, b, more...)} << from;
  }
  return bits & ((std::uint64_t{1} << text.Length()) - 1);
}

// The one bit (32) by which a small letter differs from its capital.
constexpr char CaseBit = 'a' - 'A';

inline char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - CaseBit) : c;
}
inline char LowCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + CaseBit) : c;
}
constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// The ASCII control characters: codes 0 to 31 and DEL (127).
inline bool IsControl(char c) {
  return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
}

// True when the two texts are equal once both are upper-cased as UpperInPlace
// does it; no upper-cased text is made.
inline bool EqualUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  }
  return true;
}
