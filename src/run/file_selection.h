// The choice of the two run files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "run/file_system.h"
#include "text/bounded_string.h"

// Run file names keep the platform's whole path.
using PathName = BoundedString<4095>;

struct RunFiles {
  PathName InName;
  std::uint16_t InStatus = 0;
  PathName OutName;
  std::uint16_t OutStatus = 0;
};

// The command-line arguments after the program name.
using Arguments = std::vector<std::string>;

// Chooses the definition file (argument 1) and the declaration file
// (argument 2, or derived from the definition file name).
void SelectRunFiles(RunFiles& files, const Arguments& args, Console& screen, FileSystem& disk);

// The name with the extension of its last path component replaced or added:
// `ext` in small letters when that component has a small letter, else in capitals.
PathName ReplaceExt(std::string_view name, std::string_view ext);
