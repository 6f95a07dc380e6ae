// SPDX-License-Identifier: MIT
// The program entry: the platform's files and screen, one run.
#include <algorithm>
#include <string>

#include "console/break_stop.h"
#include "console/platform_console.h"
#include "console/quiet_console.h"
#include "console/visible_sink.h"
#include "reader/diagnostics.h"
#include "run/command_line.h"
#include "run/describe_tables.h"
#include "run/help_text.h"
#include "run/run_driver.h"
#include "run/table_check.h"
#include "run/wildcards.h"
#include "system/arguments.h"
#include "system/io_failure.h"
#include "system/signals.h"
#include "system/standard_streams.h"

namespace {

constexpr int StandardOutput = 1;  // the descriptors of the standard streams, on every platform
constexpr int StandardError = 2;

// The line of a failure that ends the program outside the run's two files:
// "pdxdecl: NAME: REASON", the reason the system's.
void SayFailure(ByteSink& errors, std::string_view name, int error) {
  std::string line = ToolLine({name, ": ", ErrorReason(error)});
  errors.Put(line.data(), line.size());
}

// The status once standard output has taken what the program wrote there.
// A write that failed (`error`, a full disk) is a failed write, as one of
// the declaration file is, told after the run, which went on to its end;
// the status of a run that failed for another reason stays its own.
int AfterStandardOutput(int status, int error, ByteSink& errors) {
  if (error == 0) return status;
  SayFailure(errors, "standard output", error);
  return status == 0 || status == StrictStatus ? WriteFault : status;
}

// The answer instead of a run, on standard output.
int WriteInformation(std::string_view text, ByteSink& errors, int status = 0) {
  FdSink out(StandardOutput, -1);
  out.Put(text.data(), text.size());
  return AfterStandardOutput(status, out.WriteError(), errors);
}

// --describe: the definition on standard output, each problem on standard
// error, each file's as soon as it is done: a run ended by a signal keeps
// the tables it finished.
int Describe(const CommandLine& line, ByteSink& errors, BlockSink& blocked) {
  FdSink out(StandardOutput, -1);
  auto handOn = [&](DescribedTables& part) {
    // One line at a time: each is shown with its control characters visible.
    std::string_view rest = part.Errors;
    while (!rest.empty()) {
      std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
      errors.Put(rest.data(), end);
      rest.remove_prefix(end);
    }
    blocked.Flush();
    out.Put(part.Definition.data(), part.Definition.size());
    part.Errors.clear();
    part.Definition.clear();
    return out.WriteError() == 0;
  };
  DescribedTables described = DescribeTables(PlatformFileSystem(), line.Names, handOn);
  if (out.WriteError() == 0) handOn(described);
  return AfterStandardOutput(described.Status, out.WriteError(), errors);
}

int Run(const Arguments& names, Console& screen, const RunOptions& options) {
  try {
    return RunTool(names, screen, PlatformFileSystem(), options);
  } catch (const RunStop& stop) {
    return stop.Status;  // Ctrl-C while the run was already on its way out
  }
}

// --check: each definition file read in turn as a quiet, strict run with
// Paradox's rules (and the table files of --tables) and no declaration
// file, its lines on `errors`, which hands them on to `blocked`. The status
// is that of the first file operation that failed, or 1 when any file had a
// fault or a warning; Ctrl-C ends the checks at once.
int Check(const CommandLine& line, ByteSink& errors, BlockSink& blocked) {
  QuietConsole quiet;
  FolderNames folders;  // the directory of --tables, listed once for all the files
  RunOptions options{.QuietLines = &errors,
                     .StandardError = &errors,
                     .Strict = true,
                     .Paradox = true,
                     .Check = true,
                     .TablesDir = line.TablesDir,
                     .Folders = &folders};
  int status = 0;
  for (const std::string& name : line.Names) {
    int one = Run(Arguments{name}, quiet, options);
    // Each file's lines as soon as it is read.
    blocked.Flush();
    // Ctrl-C ends the checks, even where it came after the last screen
    // write of a file's run.
    if (one == BreakStatus || BreakRequested()) return BreakStatus;
    if (one != 0 && (status == 0 || status == StrictStatus)) status = one;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed standard stream is given the null device first, so that no
  // file of the run takes its place.
  OpenMissingStandardStreams();
  // Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the run without leaving an unfinished
  // declaration file; a closed screen (SIGPIPE) stops nothing.
  InstallSignalHandlers();
  // Every line on standard error shows its control characters in caret
  // notation: a name cannot reach a terminal as a control.
  // They go out in blocks, at the latest when the program ends: a run with
  // thousands of warnings makes as few calls of the system as a quiet one.
  FdSink standardError(StandardError, -1);
  BlockSink blocked(standardError);
  VisibleLineSink errors(blocked);
  CommandLine line = ReadCommandLine(ProgramArguments(argc, argv));
  if (line.Action == CommandAction::UsageError) {
    errors.Put(line.Problem.data(), line.Problem.size());
    return UsageStatus;
  }
  // --help, -h and --version answer before anything reaches the screen.
  if (auto text = InformationText(line)) return WriteInformation(*text, errors);
  // Wildcards in the names of the files described or checked, where no
  // shell has expanded them.
  if (line.Action == CommandAction::Describe || line.Action == CommandAction::Check) {
    line.Names = ExpandWildcards(PlatformFileSystem(), line.Names);
  }
  if (line.Action == CommandAction::Describe) return Describe(line, errors, blocked);
  // A --tables directory that is not there is told once, before any file
  // is opened, not as a missing table file for every table.
  if (!line.TablesDir.empty()) {
    if (int error = TablesDirectoryError(PlatformFileSystem(), line.TablesDir); error != 0) {
      SayFailure(errors, line.TablesDir, error);
      return error;
    }
  }
  if (line.Action == CommandAction::Check) return Check(line, errors, blocked);
  if (line.Quiet) {
    // Nothing on standard output; the faults go to standard error.
    QuietConsole quiet;
    return Run(line.Names, quiet,
               RunOptions{.QuietLines = &errors,
                          .StandardError = &errors,
                          .Strict = line.Strict,
                          .Paradox = line.Paradox,
                          .TablesDir = line.TablesDir});
  }
  // The terminal back end or the plain stream; the terminal is put back as
  // it was found when `console` goes, however the run ended.
  PlatformConsole console;
  int status = Run(line.Names, console.Screen(),
                   RunOptions{.StandardError = &errors,
                              .Strict = line.Strict,
                              .Paradox = line.Paradox,
                              .TablesDir = line.TablesDir});
  console.Screen().Flush();
  return AfterStandardOutput(status, console.StandardOutputError(), errors);
}
