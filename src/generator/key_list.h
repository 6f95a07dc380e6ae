// The primary key: INDEX requests matched against the fields, and the key
// list constant.
#pragma once

#include "console/console.h"
#include "generator/declaration_file.h"
#include "reader/table_def.h"

// Recomputes KeyCount and KeyFieldList; warns on the screen about each
// request that matches no field.
void ResolveKeys(TableDef& table, Console& screen);

// When there are keys, the key list constant and an empty line.
void WriteKeyList(const TableDef& table, DeclarationFile& out);
