// SPDX-License-Identifier: MIT
#include "text/text_ops.h"

#include <charconv>

Str255 UpperStr(std::string_view text) {
  Str255 result(text);
  // Read from the text, not from the copy just written (docs/performance.md).
  for (std::size_t i = 0, n = result.Length(); i < n; ++i) result[i] = UpCase(text[i]);
  return result;
}

Str255 LowerStr(std::string_view text) {
  Str255 result(text);
  for (std::size_t i = 0, n = result.Length(); i < n; ++i) result[i] = LowCase(text[i]);
  return result;
}

std::uint8_t ScanFor(std::string_view text, std::uint8_t start, char c) {
  if (text.size() > 255) text = text.substr(0, 255);
  if (text.empty() || start == 0 || start > text.size()) return 0;
  for (std::size_t i = start - 1; i < text.size(); ++i) {
    if (text[i] == c) return static_cast<std::uint8_t>(i + 1);
  }
  return 0;
}

std::uint8_t ScanPast(std::string_view text, std::uint8_t start, char c) {
  if (text.size() > 255) text = text.substr(0, 255);
  if (text.empty() || start == 0 || start > text.size()) return 0;
  for (std::size_t i = start - 1; i < text.size(); ++i) {
    if (text[i] != c) return static_cast<std::uint8_t>(i + 1);
  }
  return 0;
}

std::string_view TrimRight(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}

Str255 FillStr(char c, std::uint8_t count) {
  Str255 result;
  result.AppendFill(c, count);
  return result;
}

Str255 PadRight(std::string_view text, std::uint8_t width) {
  Str255 result(text);
  if (result.Length() < width) result.AppendFill(' ', width - result.Length());
  return result;
}

void AppendNumStr(Str255& line, long long number, std::uint8_t width, char pad) {
  // The standard conversion gives the digits (and the sign). They are few,
  // like the pad characters, so all go into the line one by one
  // (docs/performance.md).
  char digits[24];
  std::size_t length =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof(digits), number).ptr - digits);
  for (std::size_t k = length; k < width; ++k) line.Append(pad);
  for (std::size_t k = 0; k < length; ++k) line.Append(digits[k]);
}

Str255 NumStr(long long number, std::uint8_t width, char pad) {
  Str255 result;
  AppendNumStr(result, number, width, pad);
  return result;
}
