// SPDX-License-Identifier: MIT
#include "text/text_ops.h"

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

Str255 NumStr(long long number, std::uint8_t width, char pad) {
  char room[LineText::Room];
  LineText text(room);
  AppendNumStr(text, number, width, pad);
  return Str255(text.View());
}
