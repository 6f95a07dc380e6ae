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

#include "reader/diagnostics.h"
#include "reader/table_def.h"

// A Paradox primary key has at most this many fields.
constexpr std::size_t MaxParadoxKeys = 16;
// A record of the 3.x and 4.x formats fits in one 4 KiB block less its
// 6-byte header.
constexpr std::size_t MaxParadoxRecord = 4090;
// A table is named by its DOS file name.
constexpr std::size_t MaxParadoxTableName = 8;

// The warnings of the table in the store, in the order of their lines.
// `endLine` is the line that closed the table (the record size is its
// warning). A table that was not complete (`complete` false: it was skipped
// for a fault) gets only the warnings about the text of the lines it read.
std::vector<Warning> CheckParadoxRules(const TableDef& table, std::int64_t endLine, bool complete);

// The size a field takes in a record: A its length, D 4, S 2, N and $ 8.
std::size_t FieldSize(const FieldDef& field);
