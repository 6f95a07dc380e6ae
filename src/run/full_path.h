// SPDX-License-Identifier: MIT
// File names on this platform, the way users of DOS-style tools write them:
// a backslash separates directories like a slash, a relative name lies in the
// current directory, and the extension is whatever follows the last full stop
// of the last path component.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "text/bounded_string.h"

// The longest file name the tool holds, in bytes: the whole path that the
// POSIX systems take (PATH_MAX less its terminating NUL). A longer name is
// refused as too long, never cut.
constexpr std::size_t MaxNameLength = 4095;

// Run file names keep the platform's whole path. The room holds one byte
// more than a name may have, so that a name cut at the room is told from
// one that fits (NameFits).
using PathName = BoundedString<MaxNameLength + 1>;

// True when a name of `length` bytes is one the tool holds.
constexpr bool NameFits(std::size_t length) {
  return length <= MaxNameLength;
}

// The name as a full path in the letter case it was written: behind
// `currentDir` unless it starts at the root, a backslash taken as a separator,
// empty and "." components dropped, ".." removing the component before it
// (never the root). An empty `currentDir` (unknown) leaves the name relative.
PathName FullPath(std::string_view name, std::string_view currentDir);

// The current directory of a drive (its capital letter) as the system keeps
// it, such as "D:\DATA"; empty when none is known, and the drive's root is taken.
using DriveDirectory = std::function<std::string(char drive)>;

// The name as a full path on a file system with drive letters: a name without
// a drive gets the drive of `currentDir`, a drive letter given is written as a
// capital; a path that does not start at the root (backslash) lies in the
// current directory of its drive (`currentDir` for the current drive,
// `driveDir` for any other). A slash is taken as a backslash; "." components
// are dropped and ".." removes the component before it, never the root. The
// letter case is otherwise kept as written. A network name
// (\\server\share\... or //server/share/...) and a name of the
// system's own namespace (\\?\C:\...) are used as such, with no drive
// put in front; their root (the share, or \\?\C:) is kept, ".." never
// removes it. In a current directory on the network, a name without a
// drive lies on that share.
PathName DriveFullPath(std::string_view name, std::string_view currentDir,
                       const DriveDirectory& driveDir);

// True for the characters that separate directories: a slash or a backslash.
bool IsSeparator(char c);

// The name with each of a..z replaced by its capital.
PathName UpperPath(std::string_view name);

// Where the last path component starts (0 when there is no separator).
std::size_t LastComponentStart(std::string_view path);

// The name followed by "." and `ext`, the extension written in the case
// style of the last component: small letters when that component has a small
// letter, capitals otherwise.
PathName AppendExtension(std::string_view name, std::string_view ext);
