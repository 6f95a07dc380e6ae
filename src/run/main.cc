// SPDX-License-Identifier: MIT
// The program entry: the platform's files and screen, one run.
#include <cstdio>

#include "console/break_stop.h"
#include "console/platform_console.h"
#include "console/quiet_console.h"
#include "run/command_line.h"
#include "run/help_text.h"
#include "run/run_driver.h"
#include "system/io_failure.h"
#include "system/signals.h"

namespace {

constexpr int StandardError = 2;  // the descriptor of standard error, on every platform

// The answer instead of a run, on standard output.
int WriteInformation(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written ? 0 : WriteFault;
}

int Run(const Arguments& names, Console& screen, const RunOptions& options) {
  try {
    return RunTool(names, screen, PlatformFileSystem(), options);
  } catch (const RunStop& stop) {
    return stop.Status;  // Ctrl-C while the run was already on its way out
  }
}

// --check: each definition file read in turn as a quiet, strict run with
// Paradox's rules and no declaration file. The status is that of the first
// file operation that failed, or 1 when any file had a fault or a warning;
// Ctrl-C ends the checks at once.
int Check(const CommandLine& line) {
  QuietConsole quiet;
  FdSink standardError(StandardError, -1);
  BlockSink errors(standardError);
  RunOptions options{&errors, true, true, true};
  int status = 0;
  for (const std::string& name : line.Names) {
    int one = Run(Arguments{name}, quiet, options);
    // Each file's lines as soon as it is read.
    errors.Flush();
    if (one == BreakStatus) return one;
    if (one != 0 && (status == 0 || status == StrictStatus)) status = one;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C, SIGTERM and SIGHUP end the run without leaving an unfinished
  // declaration file; a closed screen (SIGPIPE) stops nothing.
  InstallSignalHandlers();
  CommandLine line = ReadCommandLine(Arguments(argv + 1, argv + argc));
  if (line.Action == CommandAction::UsageError) {
    std::fputs(line.Problem.c_str(), stderr);
    return UsageStatus;
  }
  // --help, -h and --version answer before anything reaches the screen.
  if (auto text = InformationText(line)) return WriteInformation(*text);
  if (line.Action == CommandAction::Check) return Check(line);
  if (line.Quiet) {
    // Nothing on standard output; the faults go to standard error.
    QuietConsole quiet;
    FdSink standardError(StandardError, -1);
    BlockSink errors(standardError);
    return Run(line.Names, quiet, RunOptions{&errors, line.Strict, line.Paradox});
  }
  // The terminal back end or the plain stream; the terminal is put back as
  // it was found when `console` goes, however the run ended.
  PlatformConsole console;
  return Run(line.Names, console.Screen(), RunOptions{nullptr, line.Strict, line.Paradox});
}
