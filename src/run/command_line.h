// SPDX-License-Identifier: MIT
// The command line, read the way GNU tools read theirs: the options, then
// at most two file names (with --describe, one or more table files); "--" ends the options, and
// every other argument before it that begins with "-" (a lone "-" aside) is an option, known or
// refused. --tables takes the next argument as its directory, whatever it is, or the text after
// "--tables=".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_selection.h"

// What the command line asks for.
enum class CommandAction : std::uint8_t {
  Run,         // a run on the names given
  Check,       // --check: every name given is a definition file, checked alone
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
  // or a table ends with status 1.
  bool Strict = false;
  // --paradox: each table is also checked against Paradox's own rules.
  bool Paradox = false;
  // --check was given; with --describe the command line is refused.
  bool CheckAsked = false;
  // --tables DIR: the directory of the table files that each table generated
  // is compared with; empty, none.
  std::string TablesDir;
  // The file names, definition first; at most two, but for --check, which
  // takes one or more definition files, and --describe, which takes the
  // table files, in the order given.
  Arguments Names;
  // For a usage error: the line for standard error, with its line end.
  std::string Problem;
};

// Which of the long option `names` the text after "--" names, read as GNU
// tools read a long option: the one written whole, or else the one alone
// that it is a start of; NoLongOption when it names none. `candidates` is
// left empty, but for a start of several names: it then holds them all,
// for the refusal of an ambiguous option.
constexpr std::size_t NoLongOption = static_cast<std::size_t>(-1);
std::size_t MatchLongOption(std::string_view written, std::span<const std::string_view> names,
                            std::vector<std::string_view>& candidates);

// Reads the arguments after the program name. --help, -h and --version
// answer at once, in the order the options stand; the first refused option
// is the one reported.
CommandLine ReadCommandLine(const Arguments& args);
