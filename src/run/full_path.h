// File names on this platform, the way users of DOS-style tools write them:
// a backslash separates directories like a slash, a relative name lies in the
// current directory, and the extension is whatever follows the last full stop
// of the last path component.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/bounded_string.h"

// Run file names keep the platform's whole path.
using PathName = BoundedString<4095>;

// The name as a full path in the letter case it was written: behind
// `currentDir` unless it starts at the root, a backslash taken as a separator,
// empty and "." components dropped, ".." removing the component before it
// (never the root). An empty `currentDir` (unknown) leaves the name relative.
PathName FullPath(std::string_view name, std::string_view currentDir);

// The name with backslashes written as slashes and nothing else changed.
PathName HostSeparators(std::string_view name);

// The name with each of a..z replaced by its capital.
PathName UpperPath(std::string_view name);

// Where the last path component starts (0 when there is no separator).
std::size_t LastComponentStart(std::string_view path);

// The name followed by "." and `ext`, the extension written in the case
// style of the last component: small letters when that component has a small
// letter, capitals otherwise.
PathName AppendExtension(std::string_view name, std::string_view ext);
