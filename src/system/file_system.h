// SPDX-License-Identifier: MIT
// The files of the run, reached through one small seam so that tests can use
// in-memory files and inject a failure at any single operation.
// Every operation returns 0 or the platform's error number (or NotRegularFile).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

using FileHandle = int;

// Create's answer for a declaration file that is the very file open as the
// definition file: not a number of the platform's, so that the run can say
// why; it ends the run as an access error (EACCES) does.
constexpr int DefinitionFileNamed = -1;
// What OpenRegularFile gives for a name that is no regular file (a FIFO, a
// terminal, another device): no error number of the system says so.
constexpr int NotRegularFile = -2;

// How a declaration file of a given name is written.
enum class WriteWay {
  Replace,     // a regular file or a new name: a new file takes its place at the end
  Descriptor,  // an open descriptor of the process: written through it, in place
  Device,      // an existing device, pipe or socket: written as it is, in place
};

// The way a name is written and, for an open descriptor, its number.
// Where the file system tells it from the same look (`Looked`), also what
// Exists and IsDirectory would answer of the name, so that they need not
// be asked.
struct WriteTarget {
  WriteWay Way = WriteWay::Replace;
  int Descriptor = -1;
  bool Looked = false;
  bool Found = false;      // the name is an entry of its directory
  bool Directory = false;  // it is a directory or a link to one
};

// Told when the copy of a run's text over the old declaration file waits
// for another run that is copying its own text over the same file.
class ReplaceWaitNotice {
 public:
  virtual ~ReplaceWaitNotice() = default;
  virtual void Waiting() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Told of a wait for another run at CloseWrite; none: the wait is silent.
  ReplaceWaitNotice* WaitNotice = nullptr;

  // Opens a text file for reading; an empty name reads the standard input.
  // A directory fails here, not at the first read.
  virtual int OpenRead(const std::string& name, FileHandle& handle) = 0;
  // Reads up to `size` bytes; `got` 0 means the end of the file.
  virtual int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) = 0;
  virtual int CloseRead(FileHandle handle) = 0;
  // Opens for reading a file that the tool found itself (a table file in the
  // directory of --tables), never one the user named: the open does not
  // wait, and anything but a regular file (a FIFO, a terminal, a device,
  // which would wait or never end) is refused with NotRegularFile before a
  // byte of it is read; a directory, as OpenRead refuses it. Read and
  // CloseRead as any other.
  virtual int OpenRegularFile(const std::string& name, FileHandle& handle) {
    return OpenRead(name, handle);
  }
  // Opens a file the user named for a read of its start (a table file's
  // header) as OpenRead does, with one difference where it saves a look at
  // what the file is: a directory may fail at the first read instead (with
  // the same reason), and a pipe or a terminal waits from the first read
  // that finds nothing yet. Read and CloseRead as any other.
  virtual int OpenStart(const std::string& name, FileHandle& handle) {
    return OpenRead(name, handle);
  }

  // Creates (or replaces) the declaration file; an empty name writes the
  // standard output, in place. It is refused with DefinitionFileNamed when
  // it is the very file open as `input`, before anything is lost.
  // An old file keeps its content until CloseWrite: a failure or a stop
  // before then leaves it as it was.
  virtual int Create(const std::string& name, FileHandle input, FileHandle& handle) = 0;
  // Writes all of `size` bytes.
  virtual int Write(FileHandle handle, const char* data, std::size_t size) = 0;
  // Closes the declaration file, making what was written its content.
  // While another run copies its text over the same old file, it waits;
  // Ctrl-C ends the wait, with EINTR and the old file as it was.
  virtual int CloseWrite(FileHandle handle) = 0;
  // Gives up a declaration file after a failure; reports nothing.
  virtual void Abandon(FileHandle handle) = 0;

  // How `name` would be written as the declaration file. A name of an open
  // descriptor of the process (/dev/stdout, /dev/fd/N, /proc/self/fd/N, or a
  // link to one) is written through that descriptor, where a shell user
  // means it to go (`>> build.log` keeps the log's lines); a device, pipe or
  // socket is written as it is. Neither is ever replaced by a new file.
  virtual WriteTarget TargetOf(const std::string& name) {
    (void)name;
    return WriteTarget{};
  }

  // True when the named file can be opened for reading (and, with
  // `forWriting`, for writing too).
  virtual bool CanOpen(const std::string& name, bool forWriting) = 0;
  // The same for a name known to be there and to be no directory, pipe or
  // device: where the system can answer from the file's rights, the file
  // is not opened.
  virtual bool MayOpen(const std::string& name, bool forWriting) {
    return CanOpen(name, forWriting);
  }

  // Where names are looked up. A file system without directories keeps the
  // defaults: no current directory (names stay relative) and no listings.
  // The current directory as the system gives it; empty when it is unknown.
  virtual std::string CurrentDirectory() { return ""; }
  // True where names carry drive letters and backslashes, as on Windows:
  // the current directory is then one such as "C:\WORK", and each drive has
  // its own current directory.
  virtual bool HasDrives() { return false; }
  // The current directory of `drive` (a capital letter) on a file system
  // with drives; empty when none is known.
  virtual std::string DriveDirectory(char drive) {
    (void)drive;
    return "";
  }
  // True when the name is a directory (or a link to one).
  virtual bool IsDirectory(const std::string& name) {
    (void)name;
    return false;
  }
  // 0 when the name is a directory whose entries can be looked up; else the
  // system's reason: ENOENT, ENOTDIR for a file that is not a directory,
  // EACCES for one that may not be searched. A file system without
  // directories has every name searched.
  virtual int SearchableDirectory(const std::string& name) {
    (void)name;
    return 0;
  }
  // True when the name is an entry of its directory, of any kind.
  virtual bool Exists(const std::string& name) { return CanOpen(name, false); }
  // The entry names of directory `dir` ("" is the current one), without "."
  // and ".."; false when it cannot be read.
  virtual bool ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    (void)dir;
    names.clear();
    return false;
  }
  // The names of the files (not the directories) in the directory `dir` as
  // written, "" being the current one, for the wildcards of a file system
  // with drives; false when it cannot be read, and where the shell
  // expands wildcards itself.
  virtual bool ListFiles(const std::string& dir, std::vector<std::string>& names) {
    (void)dir;
    names.clear();
    return false;
  }
};

// The system's reason for an error number of the file seam, in words
// ("Permission denied"). The seam gives the C library's error numbers on
// every platform, and two of its own.
inline std::string ErrorReason(int error) {
  if (error == DefinitionFileNamed)
    return "it is the definition file; the declarations need another name";
  if (error == NotRegularFile) return "not a regular file";
  return std::strerror(error);
}

// The platform's own file system.
FileSystem& PlatformFileSystem();
