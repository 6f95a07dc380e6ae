#include "text/text_ops.h"

Str255 UpperStr(std::string_view text) {
  Str255 result(text);
  // Read from the text, not from the copy just written: reading freshly
  // copied bytes back one by one stalls on every line.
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
  // The digits go into the buffer from its right end, so the text comes out
  // in one piece. The magnitude is unsigned, so the most negative number
  // needs no special case.
  char digits[24];
  std::size_t start = sizeof(digits);
  bool negative = number < 0;
  unsigned long long rest = static_cast<unsigned long long>(number);
  if (negative) rest = 0 - rest;
  do {
    digits[--start] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) digits[--start] = '-';
  std::size_t length = sizeof(digits) - start;
  if (length < width) line.AppendFill(pad, width - length);
  line.Append(std::string_view(digits + start, length));
}

Str255 NumStr(long long number, std::uint8_t width, char pad) {
  Str255 result;
  AppendNumStr(result, number, width, pad);
  return result;
}
