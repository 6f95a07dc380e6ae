// SPDX-License-Identifier: MIT
// The handlers of NAME (open a table, build its banner), INDEX (collect
// the names of its primary-key fields) and LEVEL (name the table format of
// the tables after it).
#pragma once

#include <string_view>

#include "reader/table_reading.h"

void StartTable(TableReading& run);
void AddIndexRequests(TableReading& run);
// Outside a table, a level word of 3, 4, 5 or 7 becomes the level in force;
// any other is diagnostic 16, told at once, and the level stays. Inside a
// table it is diagnostic 17, which terminates the table.
void TakeLevel(TableReading& run);

// Where the table name of a NAME command's parameters ends: at the first
// blank; without one, or with a blank first, the name is the whole text.
inline std::size_t TableNameEnd(std::string_view params) {
  std::size_t nameEnd = params.find(' ');
  return nameEnd == 0 || nameEnd == std::string_view::npos ? params.size() : nameEnd;
}

// That name as the store keeps it, cut to 78 characters.
std::string_view TableNameOf(std::string_view params);

// Empty, or an ASCII letter or '_' followed by letters, digits or '_'.
bool IsPascalIdentifier(std::string_view name);
