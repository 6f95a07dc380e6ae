// SPDX-License-Identifier: MIT
// Paradox's own rules for a table read: where the table as defined could not
// be created by Paradox (its key, its field names, its record size, its file
// name), and where the definition holds text that the declarations drop. A
// definition that breaks them still generates and compiles, and then fails
// when the program creates the table or adds its key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "field_types/field_types.h"
#include "reader/diagnostics.h"
#include "reader/table_def.h"

// The warnings of the table in the store, in the order of their lines, put
// in `warnings`, which is emptied first: a run keeps one list, and its room,
// for all its tables. `endLine` is the line that closed the table (the
// record size is its warning). A table that was not complete (`complete`
// false: it was skipped for a fault) gets only the warnings about the text
// of the lines it read.
void CheckParadoxRules(const TableDef& table, std::int64_t endLine, bool complete,
                       WarningList& warnings);

// The size a field takes in a record, as the table of field types gives it.
std::size_t FieldSize(const FieldDef& field);
// The length a field's definition gives (its length word's value), 0 for a
// type without one: the value of a length code as a table read without
// fault keeps it, one to three decimal digits or none.
std::size_t FieldLength(const FieldDef& field);
