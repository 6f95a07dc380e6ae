// SPDX-License-Identifier: MIT
// The names of the tables generated so far in the run. Pascal identifiers
// ignore letter case, and every identifier of a block is the table name and
// a fixed text, so a name equal to an earlier one ignoring ASCII letter case
// would declare the same identifiers again.
//
// The one record of the run that grows with the input, so it is kept small:
// each name once, in capitals, after a byte that holds its length (at most
// 79 bytes for a name of 78 characters), and an open hash table of where
// each name begins, never more than half full (8 bytes a place, so 16 to 32
// bytes a name). Nothing is kept per field or per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TableNames {
  // Length byte and capitals, one name after another.
  std::string Text;
  // 0 for a free place, otherwise 1 + where a name begins in Text.
  std::vector<std::size_t> Places;
  std::size_t Count = 0;
};

// True when `name` equals a kept name, ignoring ASCII letter case.
bool HasTableName(const TableNames& names, std::string_view name);

// Keeps `name` (at most 255 characters); a name already kept is kept once.
void AddTableName(TableNames& names, std::string_view name);
