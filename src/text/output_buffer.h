// SPDX-License-Identifier: MIT
// The block buffer that the screen and the declaration file collect their
// output in: bytes are appended, and whenever a block is full (or its owner
// asks) what it holds is handed on in one piece. Where it goes (a write, a
// sink, the file seam) is the owner's `drain(data, size)`; the buffer is
// empty again before the drain is called, so a drain that throws leaves
// nothing behind to be written twice.
//
// A buffer with a LongestLine also has the room after its block for a line
// of that length, built in place: the line is written where it is handed on
// from, with no copy of its own. Blocks are still handed on whole, so every
// write is of the same size; what a line put past the block moves to the
// front.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text/line_text.h"

template <std::size_t Capacity, std::size_t LongestLine = 0>
class OutputBuffer {
 public:
  template <typename Drain>
  void Put(char c, Drain&& drain) {
    if (Used >= Capacity) HandOnBlock(drain);
    Data[Used++] = c;
  }

  template <typename Drain>
  void Put(std::string_view text, Drain&& drain) {
    while (!text.empty()) {
      if (Used >= Capacity) HandOnBlock(drain);
      std::size_t room = Capacity - Used;
      std::size_t take = text.size() < room ? text.size() : room;
      text.copy(Data + Used, take);
      Used += take;
      text.remove_prefix(take);
    }
  }

  // A line of at most LongestLine characters, built after what is held;
  // EndLine then puts `lineEnd` (LF, or CR LF) after its `length`
  // characters and takes both.
  template <typename Drain>
  LineText StartLine(Drain&& drain) {
    static_assert(LongestLine > 0, "a buffer without room for lines");
    if (Used >= Capacity) HandOnBlock(drain);
    return LineText(Data + Used, LongestLine);
  }
  void EndLine(std::size_t length, std::string_view lineEnd = "\n") {
    // The fill is read once, before the line end goes in.
    // Measured: docs/performance.md#notes-from-the-code-text-console-generator.
    std::size_t end = Used + length;
    std::copy_n(lineEnd.data(), lineEnd.size(), Data + end);
    Used = end + lineEnd.size();
  }

  // Hands on what is held, if anything.
  template <typename Drain>
  void Flush(Drain&& drain) {
    if (Used == 0) return;
    std::size_t size = Used;
    Used = 0;
    drain(static_cast<const char*>(Data), size);
  }

  // Drops what is held.
  void Clear() { Used = 0; }
  std::size_t Size() const { return Used; }

  // For an owner that builds and takes lines itself (a screen's line room):
  // the buffer, and its fill, which a line of at most LongestLine
  // characters may be started at while it is below Capacity.
  char* Lines() { return Data; }
  std::size_t& Fill() { return Used; }

 private:
  // Hands on the full block; the part of a line that stands after it moves
  // to the front once the drain is done.
  template <typename Drain>
  void HandOnBlock(Drain& drain) {
    std::size_t rest = Used - Capacity;
    Used = 0;
    drain(static_cast<const char*>(Data), Capacity);
    std::copy_n(Data + Capacity, rest, Data);
    Used = rest;
  }

  static constexpr std::size_t LineRoom = LongestLine > 0 ? LineText::RoomFor(LongestLine) : 0;
  // Not set when the buffer is made: a line built in place is looked at
  // sixteen characters a step, the last step reaching into the slack after
  // it, whose bits are then dropped, whatever bytes stand there.
  char Data[Capacity + LineRoom];
  std::size_t Used = 0;
};
