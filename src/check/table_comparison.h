// SPDX-License-Identifier: MIT
// A table of the definition against the header of its Paradox table file:
// where the declarations no longer say what the table on disk holds, so a
// program built on them would fail when it opens the table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "check/paradox_rules.h"
#include "reader/table_def.h"
#include "table_file/table_file.h"

// The differences between the table in the store (its keys resolved) and
// the table file `file`, named `fileName` in the texts, in the order of their
// lines: a field the file lacks or a field of the file the definition lacks,
// a field at another place, a name that differs other than in letter case, a
// type or a length that differs, a field of a type the definition's level
// cannot write, a file of a format older than that level, and a key that is
// not the file's (the file's key is its first k
// fields, so the key list must be fields 1 to k). A field's difference is
// told at its line, the key's at the first INDEX line (the NAME line when the
// definition has no key), a field missing at the line of the field it would
// stand before, or at `endLine`, the table's END, when it would be the last.
std::vector<Warning> CompareWithTableFile(const TableDef& table, std::int64_t endLine,
                                          const TableFile& file, std::string_view fileName);
