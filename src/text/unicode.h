// SPDX-License-Identifier: MIT
// Characters as UTF-8 bytes: one code point written as UTF-8, and UTF-16
// text (a definition file saved by a Windows editor) turned into UTF-8 a
// block at a time.
#pragma once

#include <cstddef>
#include <string_view>

// Writes the UTF-8 form of `codePoint` (at most U+10FFFF) into `out`, which
// has room for 4 bytes; returns how many it wrote.
std::size_t EncodeUtf8(char32_t codePoint, char* out);

enum class ByteOrder {
  Little,  // low byte first: the mark FF FE
  Big,     // high byte first: the mark FE FF
};

// The most UTF-8 bytes that `size` bytes of UTF-16 become: 3 for each pair
// of bytes, 1 for an odd last byte.
constexpr std::size_t Utf8RoomFor(std::size_t size) {
  return size / 2 * 3 + size % 2;
}

struct Utf16Taken {
  std::size_t Taken = 0;    // the bytes of the input used
  std::size_t Written = 0;  // the bytes of UTF-8 written
};

// Turns the UTF-16 text `in` into UTF-8 in `out`, which has room for
// Utf8RoomFor(in.size()) bytes. A surrogate pair is one character; a
// surrogate without its other half is a `?`, and so is an odd last byte.
// Unless `last` (nothing follows `in`), a character that may go on after
// `in` (an odd byte, a high surrogate at the end) is left untaken: at most
// 3 bytes, which start the input of the next call.
Utf16Taken Utf16ToUtf8(std::string_view in, ByteOrder order, bool last, char* out);
