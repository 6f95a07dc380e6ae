// SPDX-License-Identifier: MIT
// A text of at most Capacity single-byte characters that carries its own length.
// Assigning or appending past the capacity keeps only the characters that fit:
// over-long input is cut, never refused.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "field_types/limits.h"

// The one rule of every bounded text and line: `text` is appended to the
// `size` characters at `to` as far as they stay within `longest`; the new
// number of characters is given back. A text that fits is copied at its own
// length, the cut copy kept apart: the fixed pieces of the generated lines
// are then copies of a fixed length.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
inline std::size_t AppendCut(char* to, std::size_t size, std::size_t longest,
                             std::string_view text) {
  std::size_t free = longest - size;
  if (text.size() <= free) {
    std::copy_n(text.data(), text.size(), to + size);
    return size + text.size();
  }
  std::copy_n(text.data(), free, to + size);
  return longest;
}

// The same for `count` copies of `c`.
inline std::size_t FillCut(char* to, std::size_t size, std::size_t longest, char c,
                           std::size_t count) {
  std::size_t take = std::min(count, longest - size);
  std::fill_n(to + size, take, c);
  return size + take;
}

template <std::size_t Capacity>
class BoundedString {
 public:
  static constexpr std::size_t MaxLength = Capacity;
  // The room holds the text and the characters after it up to a multiple of
  // eight, which the alignment of the length after it leaves free anyway: a
  // Str255 has a room of 256, four blocks of Block characters.
  static constexpr std::size_t RoomSize = (Capacity + 7) / 8 * 8;
  static constexpr std::size_t Block = 64;

  BoundedString() = default;
  BoundedString(std::string_view text) { Assign(text); }  // NOLINT: cutting conversion wanted

  // Only the characters in use are copied: texts are copied on every line.
  BoundedString(const BoundedString& other) : Size(other.Size) {
    std::copy_n(other.Text.data(), Size, Text.data());
  }
  BoundedString& operator=(const BoundedString& other) {
    Size = other.Size;
    if constexpr (RoomSize % Block == 0) {
      if (this != &other) other.CopyBlocksTo(Text.data());
    } else {
      std::copy_n(other.Text.data(), Size, Text.data());
    }
    return *this;
  }

  BoundedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  void Assign(std::string_view text) {
    Size = text.size() < Capacity ? text.size() : Capacity;
    // The text may be a part of this one (a string cut from its own front),
    // so the copy must allow the two to overlap.
    std::char_traits<char>::move(Text.data(), text.data(), Size);
  }

  void Append(std::string_view text) { Size = AppendCut(Text.data(), Size, Capacity, text); }
  void Append(char c) {
    if (Size < Capacity) Text[Size++] = c;
  }
  // Appends `count` copies of `c`, as many as fit.
  void AppendFill(char c, std::size_t count) {
    Size = FillCut(Text.data(), Size, Capacity, c, count);
  }

  void Clear() { Size = 0; }

  // Copies the text to `to` in whole blocks of Block characters, up to the
  // end of the block that holds its last character (the first block even for
  // an empty text): a few copies of a fixed length instead of one of the
  // text's own. They stay inside the room, and `to` must have room for
  // RoomSize characters; what follows the text there is the room's unset
  // rest.
  // Measured: docs/performance.md#notes-from-the-code-text-console-generator.
  void CopyBlocksTo(char* to) const requires(RoomSize % Block == 0) {
    std::memcpy(to, Text.data(), Block);
    for (std::size_t at = Block; at < Size; at += Block) {
      std::memcpy(to + at, Text.data() + at, Block);
    }
  }

  // The room after the text, FreeRoom() characters, for a piece written in
  // place; Grow() then takes `count` of them into the text, cut at the
  // capacity.
  char* End() { return Text.data() + Size; }
  std::size_t FreeRoom() const { return RoomSize - Size; }
  void Grow(std::size_t count) { Size = std::min(Size + count, Capacity); }

  // Keeps the first `length` characters (no effect when already shorter).
  void Truncate(std::size_t length) {
    if (length < Size) Size = length;
  }

  std::size_t Length() const { return Size; }
  bool Empty() const { return Size == 0; }
  bool Full() const { return Size == Capacity; }
  const char* Data() const { return Text.data(); }
  // All Capacity characters, those past Length() unset: for a copy of a
  // fixed length, which then drops what follows the text.
  const char* Room() const { return Text.data(); }

  // 0-based access; positions below Length() only.
  char operator[](std::size_t index) const { return Text[index]; }
  char& operator[](std::size_t index) { return Text[index]; }

  // 1-based access, for positions counted from 1 along a line.
  char At(std::size_t position) const { return Text[position - 1]; }

  std::string_view View() const { return std::string_view(Text.data(), Size); }
  operator std::string_view() const { return View(); }  // NOLINT

  friend bool operator==(const BoundedString& a, std::string_view b) { return a.View() == b; }

 private:
  // Only the first Size characters are ever read, so the rest is left
  // unset: a text is made for every line, and clearing 255 characters each
  // time would cost more than the line itself.
  std::array<char, RoomSize> Text;
  std::size_t Size = 0;
};

// The general text of the system: a definition line, an output line.
using Str255 = BoundedString<MaxLineLength>;
