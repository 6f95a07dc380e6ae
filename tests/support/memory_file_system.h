// SPDX-License-Identifier: MIT
// An in-memory file system behind the file seam, for tests: files are
// strings, and any single operation can be made to fail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "system/file_system.h"

// The kinds of operation that can be made to fail. Closing a declaration
// file is a flush of what it holds, then the close that makes it the file's
// content (on disk: the close, then the rename).
enum class FileOp { Open, Read, Write, Flush, Close };
inline constexpr int FileOpKinds = 5;

class MemoryFileSystem : public FileSystem {
 public:
  // Named files and their contents; "" is the standard input.
  std::map<std::string, std::string> Files;
  // What a declaration file of the empty name (the standard output) was
  // given; it is written in place, so it holds what a failed run wrote too.
  std::string StandardOutput;

  // Fail the `FailAt`-th operation of kind `FailKind` (1-based; 0 never)
  // with error number `FailError`.
  FileOp FailKind = FileOp::Open;
  int FailAt = 0;
  int FailError = 5;
  // Operations of each kind done so far.
  int Count[FileOpKinds] = {};
  // Declaration files given up after a failure, and made the file's content.
  int Abandoned = 0;
  int Committed = 0;
  // How many bytes one Read hands out at most (small values exercise refills).
  std::size_t ReadChunk = 1 << 16;
  // The current directory; empty: none, and names stay as given. A
  // directory is any name that files lie below ("/a" when "/a/b" is a file).
  std::string WorkDir;
  // Names with drive letters, as on Windows: WorkDir is then a path such as
  // "C:\\WORK", and DriveDirs holds the current directory of other drives.
  bool Drives = false;
  std::map<char, std::string> DriveDirs;
  // Files that can be read but not written.
  std::set<std::string> ReadOnly;
  // The directories listed, in the order they were, once for each listing.
  std::vector<std::string> Listed;

  int OpenRead(const std::string& name, FileHandle& handle) override;
  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override;
  int CloseRead(FileHandle handle) override;
  int Create(const std::string& name, FileHandle input, FileHandle& handle) override;
  int Write(FileHandle handle, const char* data, std::size_t size) override;
  int CloseWrite(FileHandle handle) override;
  void Abandon(FileHandle handle) override;
  bool CanOpen(const std::string& name, bool forWriting) override;
  std::string CurrentDirectory() override { return WorkDir; }
  bool HasDrives() override { return Drives; }
  std::string DriveDirectory(char drive) override {
    auto found = DriveDirs.find(drive);
    return found == DriveDirs.end() ? "" : found->second;
  }
  bool Exists(const std::string& name) override;
  bool IsDirectory(const std::string& name) override {
    return Files.count(name) == 0 && Exists(name);
  }
  bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override;
  // On a file system with drives: the files of `dir` ("", or ending in a
  // backslash or a drive's colon).
  bool ListFiles(const std::string& dir, std::vector<std::string>& names) override;

  // True while any file is open.
  bool AnyOpen() const;

 private:
  bool Fails(FileOp op);

  struct OpenFile {
    std::string Name;
    std::size_t Pos = 0;
    bool Writing = false;
    std::string Pending;  // what a writer has written; becomes the file at close
  };
  std::map<FileHandle, OpenFile> Open;
  FileHandle Next = 3;
};
