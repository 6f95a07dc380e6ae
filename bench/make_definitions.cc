// SPDX-License-Identifier: MIT
// Writes a realistic definition file of about a given size for the benchmark.
//
//   pdxdecl_make_definitions SIZE[K|M|T] OUTPUT [SEED]
//
// SIZE is a number of bytes, or a number followed by K or M (10^3, 10^6),
// or a number of tables followed by T.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "definition_text.h"

namespace {

// True when SIZE counts tables (a T after the number).
bool CountsTables(const char* text) {
  char* end = nullptr;
  std::strtod(text, &end);
  return end != text && (*end == 'T' || *end == 't');
}

std::uint64_t ParseSize(const char* text) {
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || value <= 0) return 0;
  if (*end == 'K' || *end == 'k') value *= 1e3;
  if (*end == 'M' || *end == 'm') value *= 1e6;
  return static_cast<std::uint64_t>(value);
}

bool Put(std::FILE* file, DefinitionText& text) {
  bool ok = std::fwrite(text.Text.data(), 1, text.Text.size(), file) == text.Text.size();
  text.Text.clear();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || ParseSize(argv[1]) == 0) {
    std::fputs("usage: pdxdecl_make_definitions SIZE[K|M|T] OUTPUT [SEED]\n", stderr);
    return 2;
  }
  std::uint64_t size = ParseSize(argv[1]);
  bool tables = CountsTables(argv[1]);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  // Written a piece at a time, so a large file never sits in memory whole.
  DefinitionText text(argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1);
  text.AddHeader();
  bool ok = true;
  while (ok && (tables ? text.Tables : text.Written) < size) {
    text.AddTable();
    if (text.Text.size() >= (1u << 20)) ok = Put(file, text);
  }
  text.AddEnd();
  ok = Put(file, text) && ok;
  if (std::fclose(file) != 0 || !ok) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
