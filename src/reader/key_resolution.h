// SPDX-License-Identifier: MIT
// The primary key of the table in the store: its INDEX requests matched
// against its fields, just before the table's declarations are written.
#pragma once

#include "console/console.h"
#include "reader/table_def.h"

// Recomputes KeyCount and KeyFieldList; warns on the screen about each
// request that matches no field.
void ResolveKeys(TableDef& table, Console& screen);
