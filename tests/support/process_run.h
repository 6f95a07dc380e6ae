// SPDX-License-Identifier: MIT
// Runs a program, mostly the built pdxdecl, as a separate process the way a
// user's shell does: standard input from /dev/null, standard output and
// standard error kept apart, in a working directory of the test's choice.
#pragma once

#include <string>
#include <vector>

#include "support/run_directory.h"

struct ProcessRun {
  int Status = -1;  // the exit status; 128 + the signal number when killed
  std::string Out;  // everything written to standard output
  std::string Err;  // everything written to standard error
};

// Runs `program` with `args` (after the program name) in `workDir` (the
// current directory when empty).
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir = "");

// The scratch directory of the process tests is the run directory: a fresh
// directory whose path the file selection accepts, removed when it goes.
using ScratchDir = RunDirectory;
