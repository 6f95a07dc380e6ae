// SPDX-License-Identifier: MIT
// The key list constant of the primary key, whose fields the key resolution
// has found.
#pragma once

#include "generator/declaration_file.h"
#include "reader/table_def.h"

// When there are keys, the key list constant and an empty line.
void WriteKeyList(const TableDef& table, DeclarationFile& out);
