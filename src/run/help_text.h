// SPDX-License-Identifier: MIT
// The two answers the tool gives instead of a run: the usage text for --help
// or -h, and the version line for --version.
#pragma once

#include <optional>
#include <string_view>

#include "run/command_line.h"

// The usage text, ending with a line end.
std::string_view UsageText();

// "pdxdecl VERSION" and a line end; the version is the project's, set once in the build.
std::string_view VersionLine();

// The text to print instead of running: the usage text for --help or -h, the
// version line for --version; none for a run or a refused command line.
std::optional<std::string_view> InformationText(const CommandLine& line);
