// SPDX-License-Identifier: MIT
// The declaration block of one table: banners, the Var section, the Const
// scalars, the key list and the two field arrays.
#pragma once

#include <cstdint>
#include <string_view>

#include "generator/declaration_file.h"
#include "reader/table_def.h"

// Writes the complete block of the table in the store, whose keys have been
// resolved; the store is only read.
void GenerateTable(const TableDef& table, DeclarationFile& out);

// The column after which the comments of the Var and Const lines begin.
std::uint8_t AlignColumnOf(const TableDef& table);

// The declaration that `line` holds, padded to `alignColumn` characters,
// then the comment; cut to 255.
inline void AlignedLine(LineText& line, std::string_view comment, std::uint8_t alignColumn) {
  if (line.Length() < alignColumn) line.AppendFill(' ', alignColumn - line.Length());
  line.Append(comment);
}
