// SPDX-License-Identifier: MIT
// The names of the tables generated so far in the run. Pascal identifiers
// ignore letter case, and every identifier of a block is the table name and
// a fixed text, so a name equal to an earlier one ignoring ASCII letter case
// would declare the same identifiers again.
//
// The one record of the run that grows with the input, so it is kept small:
// each name once, as first written, after a byte that holds its length (at
// most 79 bytes for a name of 78 characters), and an open hash table of
// where each name begins, never more than half full (8 bytes a place, so 16
// to 32 bytes a name). Each place also holds the top bits of its name's
// hash: a search compares a name's characters only with a name of the same
// bits, and the table grows without hashing the names again. Nothing is
// kept per field or per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TableNames {
  // Length byte and name, one name after another.
  std::string Text;
  // 0 for a free place, otherwise the top bits of the name's hash above 1 +
  // where the name begins in Text (PlaceStartBits bits).
  std::vector<std::uint64_t> Places;
  std::size_t Count = 0;
};

// The hash a name is kept and found by (NameHash, text/name_key.h): a table
// opened asks for its name once, and keeps it by the same hash when it has
// been generated.
std::uint64_t TableNameHash(std::string_view name);

// True when `name` (of hash `hash`) equals a kept name, ignoring ASCII
// letter case.
bool HasTableName(const TableNames& names, std::string_view name, std::uint64_t hash);
inline bool HasTableName(const TableNames& names, std::string_view name) {
  return HasTableName(names, name, TableNameHash(name));
}

// Keeps `name` (at most 255 characters, of hash `hash`); a name already
// kept is kept once.
void AddTableName(TableNames& names, std::string_view name, std::uint64_t hash);
// The same for any name, cut to 255 characters.
void AddTableName(TableNames& names, std::string_view name);
