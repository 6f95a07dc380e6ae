// SPDX-License-Identifier: MIT
// --describe: a definition file made from Paradox table files, for a table
// whose definition is lost. Each table the definition language can express
// wholly is written as one table of the definition, in the order given.
#pragma once

#include <functional>
#include <string>

#include "run/file_selection.h"
#include "system/file_system.h"

struct DescribedTables {
  std::string Definition;  // for standard output: the tables, then ~EOF
  std::string Errors;      // for standard error: one line for each problem
  int Status = 0;          // 1 when a file was left out, 255 after Ctrl-C, else 0
  bool Described = false;  // a table has been described (the next one follows an empty line)
};

// Hands on what was described so far, then empties it; false ends the work.
using HandOnDescribed = std::function<bool(DescribedTables&)>;

// Describes the table files `names`: a file that cannot be read, or whose
// table no definition can express, is left out with its reasons in
// `Errors`; the others are still described. With `handOn`, what each file
// gave goes on as soon as the file is done, so that a run ended from outside
// leaves the tables finished. Ctrl-C ends the work at once: the file being
// read is neither described nor reported, no ~EOF follows, and the status
// is that of a break.
DescribedTables DescribeTables(FileSystem& files, const Arguments& names,
                               const HandOnDescribed& handOn = nullptr);
