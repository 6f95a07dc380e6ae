// The directory operations of the file seam on POSIX.
#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "run/name_lookup.h"

std::string PlatformCurrentDirectory() {
  char path[PATH_MAX];
  // A current directory that has been removed has no name: names stay relative.
  if (getcwd(path, sizeof(path)) == nullptr) return "";
  return path;
}

bool PlatformExists(const std::string& name) {
  // A symbolic link counts as the entry it is, even when what it names is missing.
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

bool PlatformListDirectory(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  DIR* listing = opendir(dir.empty() ? "." : dir.c_str());
  if (listing == nullptr) return false;
  while (dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(listing);
  return true;
}
