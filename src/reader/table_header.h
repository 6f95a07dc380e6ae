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

// Empty, or an ASCII letter or '_' followed by letters, digits or '_'.
bool IsPascalIdentifier(std::string_view name);
