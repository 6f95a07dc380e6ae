// SPDX-License-Identifier: MIT
// The run state: the state of reading the tables, and the declaration file
// that the tables read without fault are written to. One owner (the run
// driver, or a test) holds it and passes it in.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "generator/declaration_file.h"
#include "reader/diagnostics.h"
#include "reader/table_reading.h"
#include "run/name_lookup.h"
#include "system/file_system.h"

struct RunState : TableReading {
  explicit RunState(Console& screen) : TableReading(screen) {}

  DeclarationFile Out;
  // --tables DIR: the directory of the table files each table generated is
  // compared with; empty, none. The files are read through `Disk`.
  std::string TablesDir;
  FileSystem* Disk = nullptr;
  // The directories listed to find the table files, shared by the runs of
  // one --check; none: the run keeps its own.
  FolderNames* Folders = nullptr;
  FolderNames OwnFolders;
  // The warnings of the table just read, the list and its room kept from
  // table to table: a definition may draw a warning for every table.
  WarningList Warnings;
};
