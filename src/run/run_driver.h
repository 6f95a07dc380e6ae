// The program's run: choose the files, read the definitions record by record,
// dispatch the commands, generate each complete table, report the faulty ones.
#pragma once

#include "console/console.h"
#include "run/file_selection.h"
#include "run/file_system.h"
#include "run/run_state.h"

// Runs the tool once and returns the exit status.
int RunTool(const Arguments& args, Console& screen, FileSystem& disk);

// Writes the pending diagnostic on the screen.
void ReportError(RunState& run);

// The text of a diagnostic after "*** " (6, 7 and 12 name word 1 of the word list).
Str255 DiagnosticText(const RunState& run, std::uint16_t code);
