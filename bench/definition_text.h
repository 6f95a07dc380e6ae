// SPDX-License-Identifier: MIT
// Realistic definition text for the benchmarks: one table after another, each
// of 1 to 128 fields of every type, with key requests, comment lines, field
// comments, CR LF line ends, and now and then a fault of the kind users make
// (a bad type letter, a field line of one word, an unknown command, a key name
// that matches no field). The same seed gives the same text.
#pragma once

#include <cstdint>
#include <string>

struct DefinitionText {
  explicit DefinitionText(std::uint64_t seed) : State(seed) {}

  // Appends the file's opening comment.
  void AddHeader();
  // Appends the next table to `Text`.
  void AddTable();
  // Appends "~EOF".
  void AddEnd();

  std::string Text;
  // Bytes ever appended, also after `Text` has been taken and cleared.
  std::uint64_t Written = 0;
  std::uint64_t Tables = 0;

 private:
  void Line(const std::string& text);
  std::uint32_t FieldCount();
  std::uint32_t Below(std::uint32_t bound);
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }

  std::uint64_t State;
};

// A whole definition file of at least `size` bytes (a header comment, tables, "~EOF").
std::string MakeDefinitionText(std::uint64_t size, std::uint64_t seed);
