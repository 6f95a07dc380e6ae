// SPDX-License-Identifier: MIT
#include "reader/table_names.h"

#include "text/name_key.h"
#include "text/text_ops.h"

namespace {

std::string_view KeptAt(const TableNames& names, std::size_t start) {
  auto length = static_cast<unsigned char>(names.Text[start]);
  return std::string_view(names.Text).substr(start + 1, length);
}

// The place of `name`, or the free place where it would go.
std::size_t PlaceOf(const TableNames& names, std::string_view name) {
  std::size_t mask = names.Places.size() - 1;
  for (std::size_t at = NameHash(name) & mask;; at = (at + 1) & mask) {
    std::size_t kept = names.Places[at];
    if (kept == 0 || SameName(KeptAt(names, kept - 1), name)) return at;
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
    std::size_t at = NameHash(KeptAt(names, kept - 1)) & mask;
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
