// SPDX-License-Identifier: MIT
// Finding the file a name means, as on the file systems the definitions come
// from, where letter case does not tell names apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/full_path.h"
#include "system/file_system.h"

// The name itself when it exists. Otherwise each component is taken as
// written where that exists, or else as the entry of its directory whose name
// differs from it only in letter case (with several, the one whose name sorts
// first); from the first component that has no such entry on, the rest stays
// as written.
PathName FindHostName(FileSystem& disk, std::string_view name);
