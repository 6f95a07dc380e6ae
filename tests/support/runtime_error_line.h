// SPDX-License-Identifier: MIT
// What a run that ended on an I/O failure must have left on the screen: the
// "Runtime error NNN at SSSS:OOOO." line as its last line, and nothing after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/memory_file_system.h"
#include "system/io_failure.h"

// The place of a check as the error line writes it, "SSSS:OOOO".
std::string SiteText(IoSite site);

// The start of the error line for `number`: "Runtime error NNN".
std::string RuntimeErrorText(int number);

// The last line of a screen (without its line end); empty when there is none.
std::string LastLine(std::string_view screen);

// Empty when `screen` ends with the runtime error line of `number` at one
// of `sites`, followed by its line end and nothing more; otherwise what is wrong.
std::string RuntimeErrorFault(std::string_view screen, int number,
                              const std::vector<IoSite>& sites);

// The error line a run must end with when the `at`-th operation of `kind`
// fails with the system error `systemError`: its number and the checks it
// can come from. The run closes the definition file before the declaration
// file, whose close is the one that commits what was written.
struct ExpectedError {
  int Number;
  std::vector<IoSite> Sites;
};
ExpectedError ErrorOfFailedOperation(FileOp kind, int at, int systemError);
