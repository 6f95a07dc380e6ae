// SPDX-License-Identifier: MIT
#include "run/full_path.h"

#include <vector>

#include "text/text_ops.h"

namespace {

// Adds the components of `text` to `parts`, split at the separators of
// `separator`; "." and empty ones vanish, ".." takes back the one before.
template <typename Separator>
void AddComponents(std::vector<std::string_view>& parts, std::string_view text,
                   Separator separator) {
  // The parts are views into `text`, so its characters must outlive `parts`. For "a/b" the loop
  // starts at 0 and 2, then stops at 4; an empty text gives one empty part, which is dropped.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !separator(text[end])) ++end;
    std::string_view part = text.substr(start, end - start);
    if (part == "..") {
      // With nothing left to take back, ".." is ignored, which keeps a rooted path from climbing
      // above its root.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
}

// The capital of the drive letter that `path` starts with ("c:" gives 'C');
// 0 when it starts with none.
char DriveOf(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return 0;
  char letter = UpCase(path[0]);
  return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

// The length of the root of a network name or a name of the system's own
// namespace, with either separator: \\server\share, \\?\C:,
// \\?\UNC\server\share; 0 for any other name.
std::size_t NetworkRootLength(std::string_view path) {
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  // The components that make the root, after the two separators.
  std::size_t components = 2;
  if (path[2] == '?' || path[2] == '.') {
    bool unc = path.size() >= 7 && UpCase(path[4]) == 'U' && UpCase(path[5]) == 'N' &&
               UpCase(path[6]) == 'C' && (path.size() == 7 || IsSeparator(path[7]));
    components = unc ? 4 : 2;
  }
  std::size_t at = 2;
  for (std::size_t i = 0; i < components; ++i) {
    if (i > 0) ++at;  // the separator before the component
    while (at < path.size() && !IsSeparator(path[at])) ++at;
    if (at >= path.size()) break;
  }
  return at;
}

// The name with slashes written as backslashes and nothing else changed.
PathName DriveSeparators(std::string_view name) {
  PathName path(name);
  for (std::size_t i = 0; i < path.Length(); ++i) {
    if (path[i] == '/') path[i] = '\\';
  }
  return path;
}

// The name in the root of the network name `root` (its own when the name
// has one): the root with backslashes, then the components, whose ".." never
// goes above the root.
PathName NetworkFullPath(std::string_view root, std::string_view base, std::string_view name) {
  std::vector<std::string_view> parts;
  AddComponents(parts, base, IsSeparator);
  AddComponents(parts, name, IsSeparator);
  PathName path = DriveSeparators(root);
  for (std::string_view part : parts) {
    path.Append('\\');
    path.Append(part);
  }
  if (parts.empty()) path.Append('\\');
  return path;
}

}  // namespace

// With `currentDir` "/home/u", the name "..\x.pdf" gives the parts home, u, then home, then home
// and x.pdf: "/home/x.pdf".
PathName FullPath(std::string_view name, std::string_view currentDir) {
  bool fromRoot = !name.empty() && IsSeparator(name[0]);
  std::vector<std::string_view> parts;
  bool rooted = fromRoot;
  if (!fromRoot) {
    // The system's own directory names may hold a backslash: only the slash
    // separates them.
    rooted = !currentDir.empty() && currentDir[0] == '/';
    AddComponents(parts, currentDir, [](char c) { return c == '/'; });
  }
  AddComponents(parts, name, IsSeparator);

  PathName path;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A relative result gets no slash before its first part.
    if (rooted || i > 0) path.Append('/');
    path.Append(parts[i]);
  }
  if (rooted && parts.empty()) path.Append('/');
  return path;
}

PathName DriveFullPath(std::string_view name, std::string_view currentDir,
                       const DriveDirectory& driveDir) {
  // A network name is used as such; so is a name without a drive in a
  // current directory on the network.
  if (std::size_t root = NetworkRootLength(name); root > 0) {
    return NetworkFullPath(name.substr(0, root), "", name.substr(root));
  }
  std::size_t currentRoot = NetworkRootLength(currentDir);
  if (currentRoot > 0 && DriveOf(name) == 0) {
    bool fromRoot = !name.empty() && IsSeparator(name[0]);
    return NetworkFullPath(currentDir.substr(0, currentRoot),
                           fromRoot ? std::string_view() : currentDir.substr(currentRoot), name);
  }
  char current = DriveOf(currentDir);
  char drive = DriveOf(name);
  if (drive != 0) name.remove_prefix(2);
  if (drive == 0) drive = current;

  std::vector<std::string_view> parts;
  std::string otherDir;
  if (name.empty() || !IsSeparator(name[0])) {
    // The directory this relative name lies in, without its own drive.
    std::string_view base = currentDir;
    if (drive != current) {
      otherDir = driveDir ? driveDir(drive) : std::string();
      base = DriveOf(otherDir) == drive ? std::string_view(otherDir) : std::string_view();
    }
    if (DriveOf(base) != 0) base.remove_prefix(2);
    AddComponents(parts, base, IsSeparator);
  }
  AddComponents(parts, name, IsSeparator);

  PathName path;
  if (drive != 0) {
    path.Append(drive);
    path.Append(':');
  }
  for (std::string_view part : parts) {
    path.Append('\\');
    path.Append(part);
  }
  if (parts.empty()) path.Append('\\');
  return path;
}

// Used for names the user wrote and for drive paths; FullPath splits the system's current
// directory at the slash alone.
bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

PathName UpperPath(std::string_view name) {
  PathName path(name);
  for (std::size_t i = 0; i < path.Length(); ++i) path[i] = UpCase(path[i]);
  return path;
}

// For "a/b.pdf" the last separator is at 1, so the result is 2. A path that ends with a separator
// gives its own length, an empty last component.
std::size_t LastComponentStart(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

PathName AppendExtension(std::string_view name, std::string_view ext) {
  // Only the last component decides: "data/CUST" with "pdf" gives "data/CUST.PDF" despite the
  // small letters of the directory. A component without letters, such as "2024", also gets
  // capitals.
  bool small = false;
  for (char c : name.substr(LastComponentStart(name))) small = small || (c >= 'a' && c <= 'z');
  PathName path(name);
  path.Append('.');
  for (char c : ext) path.Append(small ? LowCase(c) : UpCase(c));
  return path;
}
