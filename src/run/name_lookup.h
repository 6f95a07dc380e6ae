// SPDX-License-Identifier: MIT
// Finding the file a name means, as on the file systems the definitions come
// from, where letter case does not tell names apart.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "run/full_path.h"
#include "system/file_system.h"

// The directories listed so far, each read once for the whole run: a run
// that finds a thousand table files in a folder of a hundred thousand
// entries lists that folder once, not once a table. Each directory (by its
// path as looked up) maps the capitals of its entries' names to the entry
// that sorts first among those that differ only in letter case.
struct FolderNames {
  std::map<std::string, std::unordered_map<std::string, std::string>> Folders;
};

// The name itself when it exists. Otherwise each component is taken as
// written where that exists, or else as the entry of its directory whose name
// differs from it only in letter case (with several, the one whose name sorts
// first); from the first component that has no such entry on, the rest stays
// as written. The directories listed are kept in `folders`.
PathName FindHostName(FileSystem& disk, std::string_view name, FolderNames& folders);

// The same for a single name, with directories listed for it alone.
PathName FindHostName(FileSystem& disk, std::string_view name);
