// The two answers the tool gives instead of a run: the usage text for --help
// or -h, and the version line for --version.
#pragma once

#include <optional>
#include <string_view>

#include "run/file_selection.h"

// The usage text, ending with a line end.
std::string_view UsageText();

// "pdxdecl VERSION" and a line end; the version is the project's, set once in the build.
std::string_view VersionLine();

// The text to print instead of running, when the command line holds exactly one
// argument and it is --help, -h or --version. Any other command line, including
// these words together with a second argument, is a pair of file names.
std::optional<std::string_view> InformationText(const Arguments& args);
