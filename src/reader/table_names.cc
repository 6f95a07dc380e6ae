// SPDX-License-Identifier: MIT
#include "reader/table_names.h"

#include "text/text_ops.h"

namespace {

// FNV-1a over the capitals of the name.
std::size_t HashUpper(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(UpCase(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::string_view KeptAt(const TableNames& names, std::size_t start) {
  auto length = static_cast<unsigned char>(names.Text[start]);
  return std::string_view(names.Text).substr(start + 1, length);
}

// The place of `name`, or the free place where it would go.
std::size_t PlaceOf(const TableNames& names, std::string_view name) {
  std::size_t mask = names.Places.size() - 1;
  for (std::size_t at = HashUpper(name) & mask;; at = (at + 1) & mask) {
    std::size_t kept = names.Places[at];
    if (kept == 0 || EqualUpper(KeptAt(names, kept - 1), name)) return at;
  }
}

void Grow(TableNames& names) {
  std::vector<std::size_t> old(names.Places.empty() ? 16 : 2 * names.Places.size(), 0);
  old.swap(names.Places);
  for (std::size_t kept : old) {
    if (kept != 0) names.Places[PlaceOf(names, KeptAt(names, kept - 1))] = kept;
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
  names.Places[at] = names.Text.size() + 1;
  names.Text += static_cast<char>(name.size());
  for (char c : name) names.Text += UpCase(c);
  ++names.Count;
}
