#include "support/memory_file_system.h"

#include <algorithm>
#include <cerrno>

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
  got = std::min({size, left, ReadChunk});
  text.copy(into, got, file.Pos);
  file.Pos += got;
  return 0;
}

int MemoryFileSystem::CloseRead(FileHandle handle) {
  bool fails = Fails(FileOp::Close);
  Open.erase(handle);
  return fails ? FailError : 0;
}

int MemoryFileSystem::Create(const std::string& name, FileHandle input, FileHandle& handle) {
  if (Fails(FileOp::Open)) return FailError;
  auto reading = Open.find(input);
  if (reading != Open.end() && reading->second.Name == name) return EACCES;
  handle = Next++;
  Open[handle] = OpenFile{name, 0, true, {}};
  return 0;
}

int MemoryFileSystem::Write(FileHandle handle, const char* data, std::size_t size) {
  if (Fails(FileOp::Write)) return FailError;
  Open.at(handle).Pending.append(data, size);
  return 0;
}

int MemoryFileSystem::CloseWrite(FileHandle handle) {
  // A failed close gives the file up: the old content stays.
  bool fails = Fails(FileOp::Flush) || Fails(FileOp::Close);
  OpenFile file = Open.at(handle);
  Open.erase(handle);
  if (fails) return FailError;
  Files[file.Name] = file.Pending;
  ++Committed;
  return 0;
}

void MemoryFileSystem::Abandon(FileHandle handle) {
  Open.erase(handle);
  ++Abandoned;
}

bool MemoryFileSystem::CanOpen(const std::string& name, bool) {
  return Files.find(name) != Files.end();
}

bool MemoryFileSystem::AnyOpen() const {
  return !Open.empty();
}
