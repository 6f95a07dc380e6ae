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
  PadRightInPlace(result, width);
  return result;
}

void PadRightInPlace(Str255& line, std::uint8_t width) {
  if (line.Length() < width) line.AppendFill(' ', width - line.Length());
}

void AppendNumStr(Str255& line, long long number, std::uint8_t width, char pad) {
  // The digits of the magnitude come last first. They are few, like the pad
  // characters, so all go into the line one by one: a copy or a fill of a
  // length unknown when compiled costs a call of its own. The magnitude is
  // unsigned, so the most negative number needs no special case.
  char digits[20];
  std::size_t count = 0;
  unsigned long long rest = static_cast<unsigned long long>(number);
  if (number < 0) rest = 0 - rest;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  for (std::size_t length = count + (number < 0 ? 1 : 0); length < width; ++length) {
    line.Append(pad);
  }
  if (number < 0) line.Append('-');
  while (count > 0) line.Append(digits[--count]);
}

Str255 NumStr(long long number, std::uint8_t width, char pad) {
  Str255 result;
  AppendNumStr(result, number, width, pad);
  return result;
}
