// SPDX-License-Identifier: MIT
// --tables DIR: each table the run generates is compared with its table file
// there, DIR/NAME.DB, and every difference is a warning of the table.
#pragma once

#include <string>

#include "run/run_state.h"
#include "system/file_system.h"

// The path of table `name`'s file in directory `dir`: NAME.DB, the file name
// that Paradox gives a table.
std::string TableFilePath(const std::string& dir, std::string_view name, bool drives);

// Compares the table just generated (its keys resolved, its lines noted) with
// its file in `dir`, found as the run's own files are (on POSIX in any letter
// case), and reports the differences as warnings of the table; no file, or
// one that cannot be read, is a warning at the table's NAME line.
void CheckTableFile(RunState& run, FileSystem& disk, const std::string& dir);
