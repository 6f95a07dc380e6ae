// SPDX-License-Identifier: MIT
// Pure helpers on bounded texts. Positions are 1-based; 0 means none.
// Letters and letter case are plain ASCII; only the blank (32) is a separator.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/bounded_string.h"

// The text with each of a..z replaced by its capital.
Str255 UpperStr(std::string_view text);
// The text with each of A..Z replaced by its small letter.
Str255 LowerStr(std::string_view text);

// Position of the first `c` at or after `start`; 0 when the text is empty,
// start is 0 or beyond the text, or there is none.
std::uint8_t ScanFor(std::string_view text, std::uint8_t start, char c);
// Position of the first character other than `c` at or after `start`; 0 in
// the same cases and when every character from start on is `c`.
std::uint8_t ScanPast(std::string_view text, std::uint8_t start, char c);

// The text without its trailing blanks (tabs and other characters stay).
std::string_view TrimRight(std::string_view text);

Str255 FillStr(char c, std::uint8_t count);
// The text followed by blanks up to `width`; a longer text is unchanged.
Str255 PadRight(std::string_view text, std::uint8_t width);
// Decimal form of `number` preceded by `pad` up to `width` characters.
// Line numbers use it too, so it takes any number and never wraps.
Str255 NumStr(long long number, std::uint8_t width, char pad);
// The same form appended to `line` (as much of it as fits): for the numbers
// that stand inside a longer line, which then needs no text of their own.
void AppendNumStr(Str255& line, long long number, std::uint8_t width, char pad);

inline char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
inline char LowCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
inline bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the two texts are equal once both are upper-cased as UpperStr
// does it; no upper-cased text is made. Inline, as most texts compared have
// another length (docs/performance.md).
inline bool EqualUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  }
  return true;
}
