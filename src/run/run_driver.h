// The program's run: choose the files, read the definitions record by record,
// dispatch the commands, generate each complete table, report the faulty ones.
#pragma once

#include "console/console.h"
#include "run/file_selection.h"
#include "system/file_system.h"

// Runs the tool once and returns the exit status.
int RunTool(const Arguments& args, Console& screen, FileSystem& disk);
