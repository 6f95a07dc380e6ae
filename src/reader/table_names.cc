// SPDX-License-Identifier: MIT
#include "reader/table_names.h"

#include <cstring>

#include "text/eight_chars.h"
#include "text/text_ops.h"

namespace {

// The characters of a name are hashed as words of eight, case-folded
// (CaseFolded), so that a name gives the same words in any letter case. The
// last few characters come from the eight that end the name, or for a
// shorter name from its first and last four, or its first, middle and last
// character: nothing past the name is read.
std::uint64_t FourChars(const char* p) {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof(word));
  return word;
}

std::uint64_t ShortNameWord(std::string_view name) {
  const char* p = name.data();
  std::size_t n = name.size();
  if (n >= 4) return FourChars(p) | FourChars(p + n - 4) << 32;
  if (n == 0) return 0;
  auto byte = [](char c) { return std::uint64_t{static_cast<unsigned char>(c)}; };
  return byte(p[0]) | byte(p[n / 2]) << 8 | byte(p[n - 1]) << 16;
}

// A hash of those words and the length: each word mixed in by a multiply,
// which carries a bit only upwards, so at the end every bit is mixed into
// every other (the final steps of MurmurHash3) before the index takes the
// low ones. Eight characters a step instead of one: every table name is hashed
// when its table opens and when it is kept, and again when the index grows.
std::size_t HashFolded(std::string_view name) {
  constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = name.size() * Odd;
  std::size_t n = name.size();
  if (n < 8) {
    hash = (hash ^ CaseFolded(ShortNameWord(name))) * Odd;
  } else {
    for (std::size_t at = 0; at + 8 < n; at += 8) {
      hash = (hash ^ CaseFolded(EightChars(name.data() + at))) * Odd;
    }
    hash = (hash ^ CaseFolded(EightChars(name.data() + n - 8))) * Odd;
  }
  hash = (hash ^ hash >> 33) * 0xFF51AFD7ED558CCDULL;
  hash = (hash ^ hash >> 33) * 0xC4CEB9FE1A85EC53ULL;
  return static_cast<std::size_t>(hash ^ hash >> 33);
}

std::string_view KeptAt(const TableNames& names, std::size_t start) {
  auto length = static_cast<unsigned char>(names.Text[start]);
  return std::string_view(names.Text).substr(start + 1, length);
}

// The place of `name`, or the free place where it would go.
std::size_t PlaceOf(const TableNames& names, std::string_view name) {
  std::size_t mask = names.Places.size() - 1;
  for (std::size_t at = HashFolded(name) & mask;; at = (at + 1) & mask) {
    std::size_t kept = names.Places[at];
    if (kept == 0 || EqualUpper(KeptAt(names, kept - 1), name)) return at;
  }
}

// The kept names are all different, so each goes to the first free place
// from its hash, without comparing it with the names it passes.
void Grow(TableNames& names) {
  std::vector<std::size_t> old(names.Places.empty() ? 16 : 2 * names.Places.size(), 0);
  old.swap(names.Places);
  std::size_t mask = names.Places.size() - 1;
  for (std::size_t kept : old) {
    if (kept == 0) continue;
    std::size_t at = HashFolded(KeptAt(names, kept - 1)) & mask;
    while (names.Places[at] != 0) at = (at + 1) & mask;
    names.Places[at] = kept;
  }
}

}  // namespace

bool HasTableName(const TableNames& names, std::string_view name) {
  return !names.Places.empty() && names.Places[PlaceOf(names, name)] != 0;
}

void AddTableName(TableNames& names, std::string_view name) {
  if (name.size() > 255) name = name.substr(0, 255);
  if (2 * (names.Count + 1) > names.Places.size()) Grow(names);
  std::size_t at = PlaceOf(names, name);
  if (names.Places[at] != 0) return;
  std::size_t start = names.Text.size();
  names.Places[at] = start + 1;
  names.Text += static_cast<char>(name.size());
  names.Text += name;
  // The capitals are taken from the name, not from the copy just made.
  char* kept = names.Text.data() + start + 1;
  for (std::size_t i = 0; i < name.size(); ++i) kept[i] = UpCase(name[i]);
  ++names.Count;
}
