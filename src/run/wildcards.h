// SPDX-License-Identifier: MIT
// Wildcards in the names of --describe and --check, where the shell leaves
// them to the program (Windows): a name whose last part holds `*` or `?`
// stands for the files of its folder that it matches.
#pragma once

#include <string_view>

#include "run/file_selection.h"
#include "system/file_system.h"

// True when `name` matches `pattern`, letters of either case alike: `*`
// stands for any run of characters, none included, `?` for one character
// (a UTF-8 character of several bytes is one). A pattern ending in ".*"
// also matches a name without a full stop, as "*.*" matches every file.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The names with each one whose last part holds a wildcard replaced by the
// files of that folder it matches, sorted without regard to letter case; a
// name that matches nothing, or whose folder cannot be read, stays as it
// is (and then fails as a missing file does). Only on a file system whose
// names carry drives, where no shell expands them: elsewhere the names are
// given back as they are.
Arguments ExpandWildcards(FileSystem& disk, const Arguments& names);
