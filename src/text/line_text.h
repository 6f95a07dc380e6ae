// SPDX-License-Identifier: MIT
// A line of output built in place: in the room that the output it goes to
// keeps for it (a file's or a screen's buffer), so that the finished line is
// already where it is written from. It is cut like a Str255: characters past
// the 255th (or the line's own longest length) are dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "field_types/limits.h"
#include "text/bounded_string.h"

class LineText {
 public:
  static constexpr std::size_t MaxLength = MaxLineLength;
  // The room a line is built in: its characters, the line end (LF or CR
  // LF), and a little more that a piece of known size may be written into
  // whole before the line is cut back to its longest length.
  static constexpr std::size_t Slack = 64;
  static constexpr std::size_t RoomFor(std::size_t maxLength) { return maxLength + 2 + Slack; }
  static constexpr std::size_t Room = MaxLength + 2 + Slack;

  // `room` holds at least RoomFor(maxLength) characters.
  explicit LineText(char* room, std::size_t maxLength = MaxLength)
      : Text(room), Longest(maxLength) {}

  void Append(std::string_view text) { Size = AppendCut(Text, Size, Longest, text); }

  // Appends a short bounded text (one of the store's names or comments) by
  // copying its whole room, a fixed length, into the room after the line.
  // What stands past the text is dropped.
  // Measured: docs/performance.md#notes-from-the-code-text-console-generator.
  template <std::size_t Capacity>
  requires(Capacity <= Slack) void AppendRoom(const BoundedString<Capacity>& text) {
    std::memcpy(Text + Size, text.Room(), Capacity);
    Grow(text.Length());
  }

  void Append(char c) {
    if (Size < Longest) Text[Size++] = c;
  }

  // Appends `count` copies of `c`, as many as fit. Most fills are short (a
  // column's padding): those are written whole, ShortFill characters at
  // once, into the room after the line, which then takes `count` of them.
  static constexpr std::size_t ShortFill = 32;
  void AppendFill(char c, std::size_t count) {
    if (count <= ShortFill) {
      std::fill_n(Text + Size, ShortFill, c);
      Grow(count);
      return;
    }
    Size = FillCut(Text, Size, Longest, c, count);
  }

  // The room after the characters in use, for a piece written in place: at
  // least Slack characters, more as the line is shorter. Grow() then takes
  // the piece into the line, cut at its longest length.
  char* End() { return Text + Size; }
  void Grow(std::size_t count) { Size = std::min(Size + count, Longest); }

  // Characters that can still be appended.
  std::size_t Free() const { return Longest - Size; }
  std::size_t Length() const { return Size; }
  bool Empty() const { return Size == 0; }
  const char* Data() const { return Text; }

  // 0-based access; positions below Length() only.
  char operator[](std::size_t index) const { return Text[index]; }
  char& operator[](std::size_t index) { return Text[index]; }

  std::string_view View() const { return std::string_view(Text, Size); }
  operator std::string_view() const { return View(); }  // NOLINT

 private:
  char* Text;
  std::size_t Longest;
  std::size_t Size = 0;
};
