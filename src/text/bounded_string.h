// A text of at most Capacity single-byte characters that carries its own length.
// Assigning or appending past the capacity keeps only the characters that fit:
// over-long input is cut, never refused.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t Capacity>
class BoundedString {
 public:
  static constexpr std::size_t MaxLength = Capacity;

  BoundedString() = default;
  BoundedString(std::string_view text) { Assign(text); }  // NOLINT: cutting conversion wanted

  BoundedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  void Assign(std::string_view text) {
    Size = text.size() < Capacity ? text.size() : Capacity;
    for (std::size_t i = 0; i < Size; ++i) Text[i] = text[i];
  }

  void Append(std::string_view text) {
    std::size_t room = Capacity - Size;
    std::size_t take = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < take; ++i) Text[Size + i] = text[i];
    Size += take;
  }

  void Append(char c) {
    if (Size < Capacity) Text[Size++] = c;
  }

  void Clear() { Size = 0; }

  // Keeps the first `length` characters (no effect when already shorter).
  void Truncate(std::size_t length) {
    if (length < Size) Size = length;
  }

  std::size_t Length() const { return Size; }
  bool Empty() const { return Size == 0; }
  bool Full() const { return Size == Capacity; }
  const char* Data() const { return Text.data(); }

  // 0-based access; positions below Length() only.
  char operator[](std::size_t index) const { return Text[index]; }
  char& operator[](std::size_t index) { return Text[index]; }

  // 1-based access as the definition's algorithms count positions.
  char At(std::size_t position) const { return Text[position - 1]; }

  std::string_view View() const { return std::string_view(Text.data(), Size); }
  operator std::string_view() const { return View(); }  // NOLINT

  friend bool operator==(const BoundedString& a, std::string_view b) { return a.View() == b; }

 private:
  std::array<char, Capacity> Text{};
  std::size_t Size = 0;
};

// The general text of the system: a definition line, an output line.
using Str255 = BoundedString<255>;
