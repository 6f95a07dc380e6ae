// SPDX-License-Identifier: MIT
#include "run/name_lookup.h"

#include "text/text_ops.h"

namespace {

std::string Capitals(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = UpCase(c);
  return upper;
}

// The entry of `dir` that `part` means without regard to letter case; empty
// when there is none. The directory is listed the first time it is asked
// about; a directory that cannot be read is noted as having no entries.
std::string MatchInDirectory(FileSystem& disk, const std::string& dir, std::string_view part,
                             FolderNames& folders) {
  auto [folder, fresh] = folders.Folders.try_emplace(dir);
  auto& entries = folder->second;
  if (fresh) {
    std::vector<std::string> names;
    if (disk.ListDirectory(dir, names)) {
      for (std::string& entry : names) {
        auto [at, added] = entries.try_emplace(Capitals(entry), entry);
        if (!added && entry < at->second) at->second = std::move(entry);
      }
    }
  }
  auto found = entries.find(Capitals(part));
  return found == entries.end() ? std::string() : found->second;
}

}  // namespace

PathName FindHostName(FileSystem& disk, std::string_view name) {
  FolderNames folders;
  return FindHostName(disk, name, folders);
}

PathName FindHostName(FileSystem& disk, std::string_view name, FolderNames& folders) {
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
      std::string entry = MatchInDirectory(disk, dir, part, folders);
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
