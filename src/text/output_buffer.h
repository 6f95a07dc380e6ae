// SPDX-License-Identifier: MIT
// The block buffer that the screen and the declaration file collect their
// output in: bytes are appended, and whenever the buffer is full (or its
// owner asks) what it holds is handed on in one piece. Where it goes (a
// write, a sink, the file seam) is the owner's `drain(data, size)`; the
// buffer is empty again before the drain is called, so a drain that throws
// leaves nothing behind to be written twice.
#pragma once

#include <cstddef>
#include <string_view>

template <std::size_t Capacity>
class OutputBuffer {
 public:
  template <typename Drain>
  void Put(char c, Drain&& drain) {
    if (Used == Capacity) Empty(drain);
    Data[Used++] = c;
  }

  template <typename Drain>
  void Put(std::string_view text, Drain&& drain) {
    while (!text.empty()) {
      if (Used == Capacity) Empty(drain);
      std::size_t room = Capacity - Used;
      std::size_t take = text.size() < room ? text.size() : room;
      text.copy(Data + Used, take);
      Used += take;
      text.remove_prefix(take);
    }
  }

  // Hands on what is held, if anything.
  template <typename Drain>
  void Empty(Drain&& drain) {
    if (Used == 0) return;
    std::size_t size = Used;
    Used = 0;
    drain(static_cast<const char*>(Data), size);
  }

  // Drops what is held.
  void Clear() { Used = 0; }
  std::size_t Size() const { return Used; }

 private:
  char Data[Capacity];
  std::size_t Used = 0;
};
