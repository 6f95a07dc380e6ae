// SPDX-License-Identifier: MIT
// The file seam on POSIX.
//
// The declaration file is never truncated while the run may still fail: it
// is written to a temporary file beside it, which replaces it by a rename
// once the run has ended well, and is removed on a failure or a signal. So
// a failed or killed run leaves the previous declaration file as it was.
// Where the file system can make a file without a name (O_TMPFILE), the
// temporary file has none until just before the rename: a run killed while
// it writes (SIGKILL, which no handler sees) leaves nothing beside the file.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "system/fd_io-posix.h"
#include "system/file_system.h"
#include "system/signals.h"

namespace {

// Symbolic links are followed to the file they name, even a link to a file
// that does not exist yet, so that the rename replaces that file and not
// the link. Stops after as many links as the system itself follows.
std::string FinalTarget(const std::string& name) {
  std::string path = name;
  for (int links = 0; links < 40; ++links) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[4096];
    ssize_t size = readlink(path.c_str(), target, sizeof(target) - 1);
    if (size <= 0) return path;
    std::string next(target, static_cast<std::size_t>(size));
    if (next[0] != '/') {
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = next;
  }
  return path;
}

// A run ended by SIGTERM or SIGHUP removes its unfinished file; the two are
// held off while the file gets a name, until the handler knows that name,
// so that none can slip in between.
template <class Name>
int HoldingEndingSignals(Name name) {
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigprocmask(SIG_BLOCK, &ending, &before);
  int result = name();
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return result;
}

// The path through which a file without a name can be linked into a directory.
std::string OpenFilePath(int fd) {
  char path[40];
  std::snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);
  return path;
}

// A new file without a name in directory `dir` ("" is the current one), or
// -1 where the file system refuses one or it could not be linked at the end
// (no /proc).
int MakeUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
  int fd = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (access(OpenFilePath(fd).c_str(), F_OK) == 0) return fd;
  close(fd);
#else
  (void)dir;
#endif
  return -1;
}

// Links the file without a name into its directory under `pattern` with its
// six trailing X replaced, tried again with other letters while a name is
// taken; `pattern` becomes the name given. 0 or the error number.
int NameUnnamed(int fd, std::string& pattern) {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                           (static_cast<unsigned long long>(getpid()) << 32);
  std::string from = OpenFilePath(fd);
  std::string name = pattern;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      name[i] = Letters[(mix >> 33) % (sizeof(Letters) - 1)];
    }
    int error = HoldingEndingSignals([&] {
      if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return errno;
      }
      SetRemoveOnSignal(name.c_str());
      return 0;
    });
    if (error == 0) pattern = name;
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// A new, empty file in the directory of `path`, readable and writable by
// its owner only until its mode is set; -1 when none can be made there.
// `made` is its name, or with `unnamed` the pattern of the name it gets at
// the end. From the moment it has a name a signal that ends the run removes it.
int MakeTemporary(const std::string& path, std::string& made, bool& unnamed) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  made = dir + "." + base + ".XXXXXX";
  int fd = MakeUnnamed(dir);
  unnamed = fd >= 0;
  if (unnamed) return fd;
  return HoldingEndingSignals([&] {
    int named = mkostemp(made.data(), O_CLOEXEC);
    if (named >= 0) SetRemoveOnSignal(made.c_str());
    return named;
  });
}

// The error number of a failed call on a file just opened, which is closed.
int FailedOn(int fd) {
  int error = errno;
  close(fd);
  return error;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The current directory as the system gives it. A current directory that
// has been removed has no name: names stay relative.
std::string CurrentDirectoryName() {
  char path[PATH_MAX];
  if (getcwd(path, sizeof(path)) == nullptr) return "";
  return path;
}

// A symbolic link counts as the entry it is, even when what it names is missing.
bool EntryExists(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

bool ListEntries(const std::string& dir, std::vector<std::string>& names) {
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

// How one declaration file is being written: straight into the file, or
// into a temporary file that replaces `Target` at the end.
struct Writing {
  std::string Temporary;  // empty when writing straight into the file
  std::string Target;
  bool Unnamed = false;  // the temporary file has no name yet; Temporary is its pattern
};

class PosixFileSystem : public FileSystem {
 public:
  int OpenRead(const std::string& name, FileHandle& handle) override {
    if (name.empty()) {
      handle = STDIN_FILENO;
      return 0;
    }
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info;
    if (fstat(fd, &info) != 0) return FailedOn(fd);
    if (S_ISDIR(info.st_mode)) {
      close(fd);
      return EISDIR;
    }
    handle = fd;
    return 0;
  }

  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    int error = ReadRetrying(handle, into, size, got, true);
    // Ctrl-C breaks off a read that waits (a definition typed at the
    // terminal, a pipe): nothing more is read, and the screen's next write
    // ends the run.
    return error == EINTR ? 0 : error;
  }

  int CloseRead(FileHandle handle) override {
    if (handle == STDIN_FILENO) return 0;
    return close(handle) == 0 ? 0 : errno;
  }

  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    // Creating the file that is being read would destroy the definitions.
    struct stat target, source;
    if (stat(name.c_str(), &target) == 0 && fstat(input, &source) == 0 &&
        target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      return EACCES;
    }
    // The file itself is opened first, without truncating it, so that its
    // error (a read-only file, a directory) is the one reported.
    int fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) return errno;
    if (fd < 0) {
      // Nothing to keep: the file appears only when the run has ended well.
      std::string temporary;
      std::string path = FinalTarget(name);
      bool unnamed = false;
      int made = MakeTemporary(path, temporary, unnamed);
      if (made >= 0) {
        fchmod(made, NewFileMode());
        return Begin(made, Writing{temporary, path, unnamed}, handle);
      }
      // The reason no file can be made there (a missing or read-only
      // directory) is the one creating the file itself gives.
      fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) return errno;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) return FailedOn(fd);
    // A terminal, a pipe or a device cannot be replaced: it is written as it is.
    if (!S_ISREG(info.st_mode)) return Begin(fd, Writing{}, handle);

    // The replacement goes beside the file the name leads to. Where that
    // is not the file opened (a link of /proc), or no file can be made
    // there (a read-only directory holding a writable file), the file is
    // written in place.
    std::string path = FinalTarget(name);
    std::string temporary;
    bool unnamed = false;
    struct stat found;
    int made = -1;
    if (stat(path.c_str(), &found) == 0 && found.st_dev == info.st_dev &&
        found.st_ino == info.st_ino) {
      made = MakeTemporary(path, temporary, unnamed);
    }
    if (made < 0) {
      if (ftruncate(fd, 0) != 0) return FailedOn(fd);
      return Begin(fd, Writing{}, handle);
    }
    close(fd);
    // The replacement keeps the old file's owner where that is allowed
    // (root, or the owner itself), then its permission bits.
    if (fchown(made, info.st_uid, info.st_gid) != 0) {
      // Someone else's writable file: the new one belongs to whoever runs the tool.
    }
    fchmod(made, info.st_mode & 07777);
    return Begin(made, Writing{temporary, path, unnamed}, handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    return WriteAll(handle, data, size);
  }

  int CloseWrite(FileHandle handle) override {
    Writing file = Finish(handle);
    if (file.Temporary.empty()) return close(handle) == 0 ? 0 : errno;
    // The rename makes the whole new file take the old one's place at
    // once: a run that fails or is killed before it leaves the old file.
    // The data is not forced to the disk first: the declarations are made
    // again from their definition by the next run, and a sync would cost
    // every run a wait on the disk (most of a small run's time, as much as
    // the run itself for a large one).
    // A file without a name gets one only now, for the rename.
    int error = file.Unnamed ? NameUnnamed(handle, file.Temporary) : 0;
    bool named = !file.Unnamed || error == 0;
    int closed = close(handle) == 0 ? 0 : errno;
    if (error == 0) error = closed;
    if (error == 0 && rename(file.Temporary.c_str(), file.Target.c_str()) != 0) error = errno;
    if (error != 0 && named) unlink(file.Temporary.c_str());
    SetRemoveOnSignal(nullptr);
    return error;
  }

  void Abandon(FileHandle handle) override {
    Writing file = Finish(handle);
    close(handle);
    // A file without a name goes with its descriptor.
    if (file.Temporary.empty() || file.Unnamed) return;
    unlink(file.Temporary.c_str());
    SetRemoveOnSignal(nullptr);
  }

  bool CanOpen(const std::string& name, bool forWriting) override {
    // Non-blocking, so that asking about a pipe without a writer does not wait.
    int fd = open(name.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    close(fd);
    return ok;
  }

  std::string CurrentDirectory() override { return CurrentDirectoryName(); }
  bool Exists(const std::string& name) override { return EntryExists(name); }
  bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    return ListEntries(dir, names);
  }

 private:
  int Begin(int fd, const Writing& file, FileHandle& handle) {
    Open[fd] = file;
    handle = fd;
    return 0;
  }

  Writing Finish(FileHandle handle) {
    auto found = Open.find(handle);
    if (found == Open.end()) return Writing{};
    Writing file = found->second;
    Open.erase(found);
    return file;
  }

  std::map<FileHandle, Writing> Open;
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static PosixFileSystem disk;
  return disk;
}
