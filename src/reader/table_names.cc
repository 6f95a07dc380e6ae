// SPDX-License-Identifier: MIT
#include "reader/table_names.h"

#include <bit>
#include <cstring>

#include "text/name_key.h"

namespace {

// A place holds 1 + where its name begins below bit PlaceStartBits (Text
// never reaches a terabyte), the top TagBits bits of the name's hash above.
constexpr unsigned PlaceStartBits = 40;
constexpr unsigned TagBits = 64 - PlaceStartBits;
constexpr std::uint64_t StartMask = (std::uint64_t{1} << PlaceStartBits) - 1;

// The tag of a hash, where a place holds it.
std::uint64_t TagOf(std::uint64_t hash) {
  return hash & ~StartMask;
}

// A name's first place in a table of 2^bits places: the top bits of its
// hash, which for a table of up to 2^TagBits places are those of its tag.
std::size_t HomeOf(std::uint64_t hash, unsigned bits) {
  return static_cast<std::size_t>(hash >> (64 - bits));
}

unsigned BitsOf(const TableNames& names) {
  return static_cast<unsigned>(std::countr_zero(names.Places.size()));
}

std::string_view KeptAt(const TableNames& names, std::uint64_t place) {
  std::size_t start = static_cast<std::size_t>(place & StartMask) - 1;
  auto length = static_cast<unsigned char>(names.Text[start]);
  return std::string_view(names.Text).substr(start + 1, length);
}

// The place of `name`, or the free place where it would go.
std::size_t PlaceOf(const TableNames& names, std::string_view name, std::uint64_t hash) {
  std::size_t mask = names.Places.size() - 1;
  std::uint64_t tag = TagOf(hash);
  for (std::size_t at = HomeOf(hash, BitsOf(names));; at = (at + 1) & mask) {
    std::uint64_t kept = names.Places[at];
    if (kept == 0 || (TagOf(kept) == tag && SameName(KeptAt(names, kept), name))) return at;
  }
}

// The kept names are all different, so each goes to the first free place
// from its home, without comparing it with the names it passes. The home is
// read off the tag until the table outgrows it.
void Grow(TableNames& names) {
  std::vector<std::uint64_t> old(names.Places.empty() ? 16 : 2 * names.Places.size(), 0);
  old.swap(names.Places);
  unsigned bits = BitsOf(names);
  std::size_t mask = names.Places.size() - 1;
  for (std::uint64_t kept : old) {
    if (kept == 0) continue;
    std::uint64_t hash = bits <= TagBits ? kept : TableNameHash(KeptAt(names, kept));
    std::size_t at = HomeOf(hash, bits);
    while (names.Places[at] != 0) at = (at + 1) & mask;
    names.Places[at] = kept;
  }
}

}  // namespace

std::uint64_t TableNameHash(std::string_view name) {
  return NameHash(name);
}

bool HasTableName(const TableNames& names, std::string_view name, std::uint64_t hash) {
  return !names.Places.empty() && names.Places[PlaceOf(names, name, hash)] != 0;
}

void AddTableName(TableNames& names, std::string_view name, std::uint64_t hash) {
  if (2 * (names.Count + 1) > names.Places.size()) Grow(names);
  std::size_t at = PlaceOf(names, name, hash);
  if (names.Places[at] != 0) return;
  std::size_t start = names.Text.size();
  names.Places[at] = TagOf(hash) | (start + 1);
  names.Text.resize(start + 1 + name.size());
  char* kept = names.Text.data() + start;
  kept[0] = static_cast<char>(name.size());
  std::memcpy(kept + 1, name.data(), name.size());
  ++names.Count;
}

void AddTableName(TableNames& names, std::string_view name) {
  if (name.size() > 255) name = name.substr(0, 255);
  AddTableName(names, name, TableNameHash(name));
}
