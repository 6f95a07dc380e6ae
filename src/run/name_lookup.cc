// SPDX-License-Identifier: MIT
#include "run/name_lookup.h"

#include "text/text_ops.h"

namespace {

// The entry of `dir` that `part` means without regard to letter case; empty
// when there is none.
std::string MatchInDirectory(FileSystem& disk, const std::string& dir, std::string_view part) {
  std::vector<std::string> names;
  std::string found;
  if (!disk.ListDirectory(dir, names)) return found;
  for (const std::string& entry : names) {
    if (EqualUpper(entry, part) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}

}  // namespace

PathName FindHostName(FileSystem& disk, std::string_view name) {
  std::string whole(name);
  if (name.empty() || disk.Exists(whole)) return PathName(name);

  std::string path = name[0] == '/' ? "/" : "";
  std::size_t start = name[0] == '/' ? 1 : 0;
  while (start < name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    std::string dir = path;
    if (!path.empty() && path.back() != '/') path += '/';
    std::size_t partAt = path.size();
    path += part;
    if (!part.empty() && !disk.Exists(path)) {
      std::string entry = MatchInDirectory(disk, dir, part);
      if (entry.empty()) {
        // Nothing here is meant: the rest is created or reported as written.
        path.resize(partAt);
        path += name.substr(start);
        break;
      }
      path.replace(partAt, std::string::npos, entry);
    }
    start = end + 1;
    if (end < name.size() && end + 1 == name.size()) path += '/';
  }
  return PathName(path);
}
