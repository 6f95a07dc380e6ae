// SPDX-License-Identifier: MIT
// --describe: a definition file made from Paradox table files, for a table
// whose definition is lost. Each table the definition language can express
// wholly is written as one table of the definition, in the order given.
#pragma once

#include <string>

#include "run/file_selection.h"
#include "system/file_system.h"

struct DescribedTables {
  std::string Definition;  // for standard output: the tables, then ~EOF
  std::string Errors;      // for standard error: one line for each problem
  int Status = 0;          // 1 when a file was left out, else 0
};

// Describes the table files `names`: a file that cannot be read, or whose
// table no definition can express, is left out with its reasons in
// `Errors`; the others are still described.
DescribedTables DescribeTables(FileSystem& files, const Arguments& names);
