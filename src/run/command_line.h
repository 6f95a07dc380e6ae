// SPDX-License-Identifier: MIT
// The command line, read the way GNU tools read theirs: the options, then
// at most two file names (with --describe, one or more table files); "--" ends the options, and
// every other argument before it that begins with "-" (a lone "-" aside) is an option, known or
// refused.
#pragma once

#include <cstdint>
#include <string>

#include "run/file_selection.h"

// What the command line asks for.
enum class CommandAction : std::uint8_t {
  Run,         // a run on the names given
  Help,        // the usage text
  Version,     // the version line
  Describe,    // --describe: a definition of the table files named, on standard output
  UsageError,  // a command line the tool refuses: one line on standard error, status 2
};

constexpr int UsageStatus = 2;

// True where the system's own programs answer "/?" with their help, as on
// Windows; there it is taken as --help, elsewhere it is a file name.
#ifdef _WIN32
inline constexpr bool SlashQuestionIsHelp = true;
#else
inline constexpr bool SlashQuestionIsHelp = false;
#endif

struct CommandLine {
  CommandAction Action = CommandAction::Run;
  // -q, --quiet: nothing on standard output, no prompts, diagnostics and key
  // warnings on standard error in the form compilers use. A declaration
  // file named "-" (standard output) makes a run quiet too.
  bool Quiet = false;
  // --strict: a completed run that skipped a table or warned about a key
  // ends with status 1.
  bool Strict = false;
  // The file names, definition first; at most two. With --describe, the
  // table files, in the order given.
  Arguments Names;
  // For a usage error: the line for standard error, with its line end.
  std::string Problem;
};

// Reads the arguments after the program name. --help, -h and --version
// answer at once, in the order the options stand; the first refused option
// is the one reported.
CommandLine ReadCommandLine(const Arguments& args);
