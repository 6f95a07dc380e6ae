// SPDX-License-Identifier: MIT
#include "support/memory_file_system.h"

#include <algorithm>
#include <cerrno>

#include "text/text_ops.h"

// Keeps file contents in one map and open handles in another, with directories inferred from the
// file names. Opening, reading, writing and closing go through Fails, which counts the operation
// under its kind and tells whether it is the one chosen to fail; a failed operation is counted
// too. Text for a named file gathers in Pending and replaces the old content only at a close that
// succeeds, so a failed close or Abandon leaves Files as it was. Queries and listings are not
// counted.
bool MemoryFileSystem::Fails(FileOp op) {
  int& count = Count[static_cast<int>(op)];
  ++count;
  return FailAt != 0 && op == FailKind && count == FailAt;
}

int MemoryFileSystem::OpenRead(const std::string& name, FileHandle& handle) {
  if (Fails(FileOp::Open)) return FailError;
  if (Files.find(name) == Files.end()) return ENOENT;
  handle = Next++;
  Open[handle] = OpenFile{name, 0, false, {}};
  return 0;
}

int MemoryFileSystem::Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) {
  got = 0;
  if (Fails(FileOp::Read)) return FailError;
  OpenFile& file = Open.at(handle);
  const std::string& text = Files[file.Name];
  std::size_t left = text.size() - file.Pos;
  // With a size and ReadChunk above 0, got is 0 only at the end of the text.
  got = std::min({size, left, ReadChunk});
  text.copy(into, got, file.Pos);
  file.Pos += got;
  return 0;
}

int MemoryFileSystem::CloseRead(FileHandle handle) {
  // The handle goes even when the close fails, so AnyOpen tells of files never closed or
  // abandoned.
  bool fails = Fails(FileOp::Close);
  Open.erase(handle);
  return fails ? FailError : 0;
}

int MemoryFileSystem::Create(const std::string& name, FileHandle input, FileHandle& handle) {
  if (Fails(FileOp::Open)) return FailError;
  auto reading = Open.find(input);
  // The empty name is exempt: it is the standard input when read and the standard output when
  // written, not one file.
  if (reading != Open.end() && !name.empty() && reading->second.Name == name) {
    return DefinitionFileNamed;
  }
  if (ReadOnly.count(name) > 0) return EACCES;
  handle = Next++;
  Open[handle] = OpenFile{name, 0, true, {}};
  return 0;
}

int MemoryFileSystem::Write(FileHandle handle, const char* data, std::size_t size) {
  if (Fails(FileOp::Write)) return FailError;
  OpenFile& file = Open.at(handle);
  if (file.Name.empty()) {
    StandardOutput.append(data, size);
  } else {
    file.Pending.append(data, size);
  }
  return 0;
}

// A failed flush cuts the test short, so the close is then not counted. Committed rises for the
// standard output too, though its text was written at once and Files stays untouched.
int MemoryFileSystem::CloseWrite(FileHandle handle) {
  // A failed close gives the file up: the old content stays.
  bool fails = Fails(FileOp::Flush) || Fails(FileOp::Close);
  OpenFile file = Open.at(handle);
  Open.erase(handle);
  if (fails) return FailError;
  if (!file.Name.empty()) Files[file.Name] = file.Pending;
  ++Committed;
  return 0;
}

void MemoryFileSystem::Abandon(FileHandle handle) {
  Open.erase(handle);
  ++Abandoned;
}

bool MemoryFileSystem::CanOpen(const std::string& name, bool forWriting) {
  if (forWriting && ReadOnly.count(name) > 0) return false;
  return Files.find(name) != Files.end();
}

bool MemoryFileSystem::Exists(const std::string& name) {
  if (Files.count(name) > 0 || name == "/") return true;
  std::string below = name + (Drives ? "\\" : "/");
  // The map is sorted, so the first name not before the prefix decides: for "/a" the search is for
  // "/a/", and "/a/b" answers it.
  auto next = Files.lower_bound(below);
  return next != Files.end() && next->first.compare(0, below.size(), below) == 0;
}

bool MemoryFileSystem::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  Listed.push_back(dir);
  if (!dir.empty() && !Exists(dir)) return false;
  std::string below = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  for (const auto& [name, text] : Files) {
    if (name.empty() || name.compare(0, below.size(), below) != 0) continue;
    // Only the part up to the next slash counts: below "/a/", the files "/a/b" and "/a/d/e" give
    // "b" and "d". Several files below "d" would give it repeatedly, hence the search in the
    // names.
    std::string entry = name.substr(below.size(), name.find('/', below.size()) - below.size());
    bool listed = std::find(names.begin(), names.end(), entry) != names.end();
    if (!entry.empty() && !listed) names.push_back(entry);
  }
  return true;
}

bool MemoryFileSystem::AnyOpen() const {
  return !Open.empty();
}

bool MemoryFileSystem::ListFiles(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  if (!Drives) return false;
  std::string below = dir;
  if (below.size() == 2 && below[1] == ':') below = DriveDirectory(UpCase(below[0])) + "\\";
  // A directory without a drive lies below WorkDir: with "C:\WORK", "SUB\" becomes "C:\WORK\SUB\".
  if (below.size() < 2 || below[1] != ':') below = WorkDir + "\\" + below;
  bool any = false;
  for (const auto& [name, text] : Files) {
    if (name.compare(0, below.size(), below) != 0) continue;
    // A file further down shows that the directory is there, though its own name is not listed.
    any = true;
    std::string entry = name.substr(below.size());
    if (!entry.empty() && entry.find('\\') == std::string::npos) names.push_back(entry);
  }
  return any;
}
