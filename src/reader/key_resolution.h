// SPDX-License-Identifier: MIT
// The primary key of the table in the store: its INDEX requests matched
// against its fields, just before the table's declarations are written.
#pragma once

#include "reader/table_reading.h"

// Recomputes KeyCount and KeyFieldList of the table read, and KeyLines, the
// INDEX line of each key, for the checks of the table; warns on the screen
// about each request that matches no field, and logs the warning at the
// request's INDEX line.
void ResolveKeys(TableReading& reading);
