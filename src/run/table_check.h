// SPDX-License-Identifier: MIT
// --tables DIR: each table the run generates is compared with its table file
// there, DIR/NAME.DB, and every difference is a warning of the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/paradox_rules.h"
#include "reader/table_def.h"
#include "run/name_lookup.h"
#include "system/file_system.h"
#include "table_file/table_file.h"

// 0 when `dir` is a directory whose table files can be looked up, found as
// the run's own files are (on POSIX in any letter case); else the system's
// reason (ENOENT, ENOTDIR, EACCES). A run with --tables asks it once, before
// any file is opened.
int TablesDirectoryError(FileSystem& disk, const std::string& dir);

// The path of table `name`'s file in directory `dir`: NAME.DB, the file name
// that Paradox gives a table (NAME.PX for its primary index, the extension
// given without its full stop).
std::string TableFilePath(const std::string& dir, std::string_view name, bool drives,
                          std::string_view extension = TableFileExtension);

// The differences between the table just generated (its keys resolved, its
// lines noted, closed at `endLine`) and its file in `dir`, found as the run's
// own files are (on POSIX in any letter case, `dir` listed once into
// `folders` for all the tables of a run), in the order of their lines; no
// file, one that cannot be read, or a keyed one without its primary index
// NAME.PX beside it, is a warning at the table's NAME line.
std::vector<Warning> TableFileWarnings(const TableDef& table, std::int64_t endLine,
                                       FileSystem& disk, const std::string& dir,
                                       FolderNames& folders);
