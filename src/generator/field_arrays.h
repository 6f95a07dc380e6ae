// SPDX-License-Identifier: MIT
// The two typed array constants of field names and field type codes.
#pragma once

#include "generator/declaration_file.h"
#include "reader/table_def.h"

void WriteFieldArrays(const TableDef& table, DeclarationFile& out);
