// SPDX-License-Identifier: MIT
// The program's run: choose the files, read the definitions record by record,
// dispatch the commands, generate each complete table, report the faulty ones.
#pragma once

#include <string>

#include "console/console.h"
#include "console/plain_console.h"
#include "run/file_selection.h"
#include "run/name_lookup.h"
#include "system/file_system.h"

// The status of a completed run that skipped a table or warned about a key
// or a table, when the run is strict.
constexpr int StrictStatus = 1;

// What a run checks beside the declarations (--paradox, --check, --tables)
// and how it tells what it found, beside the screen (-q and --strict).
struct RunOptions {
  // A quiet run's standard error: every diagnostic, key warning and I/O
  // failure as one line, in the form compilers use. None: the screen only.
  ByteSink* QuietLines = nullptr;
  // Standard error, where a run that is not quiet says why it failed, and
  // where its faults go when the declarations go to standard output.
  ByteSink* StandardError = nullptr;
  // A completed run that skipped a table or warned (about a key, a rule of
  // Paradox's or a table file) ends with StrictStatus; one stopped with Esc
  // still ends with 0.
  bool Strict = false;
  // --paradox: each table is also checked against Paradox's own rules, and
  // every break is a warning.
  bool Paradox = false;
  // --check: the definition file alone is read, named by `args`' one name;
  // no declaration file is written and no name is asked for.
  bool Check = false;
  // --tables DIR: each table generated is compared with its table file in
  // DIR, every difference a warning. Empty: no comparison.
  std::string TablesDir;
  // The directories read to find names in another letter case, kept from
  // one run to the next (the files of one --check); none: each run reads
  // them once for itself.
  FolderNames* Folders = nullptr;
};

// Runs the tool once and returns the exit status. `args` are the file names.
int RunTool(const Arguments& args, Console& screen, FileSystem& disk,
            const RunOptions& options = RunOptions{});
