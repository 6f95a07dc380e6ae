// SPDX-License-Identifier: MIT
// The command-line arguments of the process, as the tool holds every text:
// bytes, and on Windows the UTF-8 form of the system's UTF-16 command line.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name. On POSIX systems they are `argv`'s
// bytes; on Windows they are read from the wide command line, split by the
// system's rules, so that no name passes through the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);
