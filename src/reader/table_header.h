// SPDX-License-Identifier: MIT
// The handlers of NAME (open a table, build its banner) and INDEX (collect
// the names of its primary-key fields).
#pragma once

#include <string_view>

#include "reader/table_reading.h"

void StartTable(TableReading& run);
void AddIndexRequests(TableReading& run);

// Empty, or an ASCII letter or '_' followed by letters, digits or '_'.
bool IsPascalIdentifier(std::string_view name);
