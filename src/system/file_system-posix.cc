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
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// The signals that end a run and remove its unfinished file (SIGTERM,
// SIGHUP, SIGQUIT), with Ctrl-C (SIGINT) when `withBreak`: held off while
// `work` runs. A file getting a name is known to the handler before any of
// them can come; a copy over the old file is never cut short by them.
template <class Work>
int HoldingEndingSignals(Work work, bool withBreak = false) {
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGQUIT);
  if (withBreak) sigaddset(&ending, SIGINT);
  sigprocmask(SIG_BLOCK, &ending, &before);
  int result = work();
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
// (no /proc). Open for reading too: it may be copied from at the end.
int MakeUnnamed(const std::string& dir, mode_t mode) {
#ifdef O_TMPFILE
  int fd = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (access(OpenFilePath(fd).c_str(), F_OK) == 0) return fd;
  close(fd);
#else
  (void)dir;
  (void)mode;
#endif
  return -1;
}

// Replaces the six trailing X of `pattern` with letters of `mix`'s choosing.
void FillPattern(std::string& name, unsigned long long& mix) {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
    mix = mix * 6364136223846793005ull + 1442695040888963407ull;
    name[i] = Letters[(mix >> 33) % (sizeof(Letters) - 1)];
  }
}

unsigned long long FreshMix() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned long long>(now.tv_nsec) ^
         (static_cast<unsigned long long>(getpid()) << 32);
}

// Tries names of `pattern` (six trailing X) with `make` while a name is
// taken; `pattern` becomes the name made. 0 or the error number.
template <class Make>
int TryNames(std::string& pattern, Make make) {
  unsigned long long mix = FreshMix();
  std::string name = pattern;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FillPattern(name, mix);
    int error = make(name);
    if (error == 0) pattern = name;
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Links the file without a name into its directory under `pattern`, which
// becomes the name given. 0 or the error number.
int NameUnnamed(int fd, std::string& pattern) {
  std::string from = OpenFilePath(fd);
  return TryNames(pattern, [&](const std::string& name) {
    return HoldingEndingSignals([&] {
      if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return errno;
      }
      SetRemoveOnSignal(name.c_str());
      return 0;
    });
  });
}

// A new, empty file of `mode` (the umask and a default ACL of the directory
// apply, as to any file made) named after `pattern`; -1 with errno set when
// none can be made. A signal that ends the run removes it.
int MakeNamed(std::string& pattern, mode_t mode) {
  int fd = -1;
  int error = TryNames(pattern, [&](const std::string& name) {
    return HoldingEndingSignals([&] {
      fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd < 0) return errno;
      SetRemoveOnSignal(name.c_str());
      return 0;
    });
  });
  errno = error;
  return error == 0 ? fd : -1;
}

// A new, empty file in directory `dir` ("" the current one, else ending in
// a separator) for the text of `base`; -1 with errno set when none can be
// made there. `made` is its name, or with `unnamed` the pattern of the name
// it gets if it is ever named.
int MakeTemporary(const std::string& dir, const std::string& base, mode_t mode, std::string& made,
                  bool& unnamed) {
  made = dir + "." + base + ".XXXXXX";
  int fd = MakeUnnamed(dir, mode);
  unnamed = fd >= 0;
  if (unnamed) return fd;
  return MakeNamed(made, mode);
}

// The directory part of `path` with its separator ("" for none) and the rest.
void SplitPath(const std::string& path, std::string& dir, std::string& base) {
  std::size_t slash = path.rfind('/');
  dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary file beside `path`, for the file that replaces it.
int MakeBeside(const std::string& path, mode_t mode, std::string& made, bool& unnamed) {
  std::string dir, base;
  SplitPath(path, dir, base);
  return MakeTemporary(dir, base, mode, made, unnamed);
}

// A temporary file in the directory for temporary files ($TMPDIR, or /tmp),
// where the new text of `path` waits when no file can be made beside it.
int MakeElsewhere(const std::string& path, std::string& made, bool& unnamed) {
  const char* tmp = getenv("TMPDIR");
  std::string dir = tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
  if (dir.back() != '/') dir += '/';
  std::string ignored, base;
  SplitPath(path, ignored, base);
  return MakeTemporary(dir, base.substr(0, 64), 0600, made, unnamed);
}

// The error number of a failed call on a file just opened, which is closed.
int FailedOn(int fd) {
  int error = errno;
  close(fd);
  return error;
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

// The number N of a path of this process's descriptors, /proc/PID/fd/N,
// or of /dev/stdin, /dev/stdout and /dev/stderr; -1 for any other path.
int DescriptorOfPath(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
  if (path.compare(0, own.size(), own) != 0 || path.size() == own.size()) return -1;
  int fd = 0;
  for (std::size_t i = own.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9' || fd > 100000) return -1;
    fd = fd * 10 + (path[i] - '0');
  }
  return fd;
}

// The descriptor that `name` names, when it leads to one of this process's
// own (/dev/fd/N and /proc/self/fd/N reach /proc/PID/fd/N through their
// directories, /dev/stdout through its link); -1 for any other name. Each
// step of links is looked at with its directory resolved.
int NamedDescriptor(const std::string& name) {
  std::string path = name;
  for (int links = 0; links < 40; ++links) {
    std::string dir, base;
    SplitPath(path, dir, base);
    char resolved[PATH_MAX];
    if (realpath(dir.empty() ? "." : dir.c_str(), resolved) == nullptr) return -1;
    std::string full = std::string(resolved) + (resolved[1] != 0 ? "/" : "") + base;
    int fd = DescriptorOfPath(full);
    if (fd >= 0) return fd;
    char target[4096];
    ssize_t size = readlink(full.c_str(), target, sizeof(target) - 1);
    if (size <= 0) return -1;
    std::string next(target, static_cast<std::size_t>(size));
    path = next[0] == '/' ? next : std::string(resolved) + "/" + next;
  }
  return -1;
}

// The access list and the extended attributes of a file: the names of
// `fd`'s attributes, each ending in a NUL.
std::vector<char> AttributeNames(int fd) {
#ifdef __linux__
  for (int tries = 0; tries < 4; ++tries) {
    ssize_t size = flistxattr(fd, nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> names(static_cast<std::size_t>(size));
    size = flistxattr(fd, names.data(), names.size());
    if (size >= 0) {
      names.resize(static_cast<std::size_t>(size));
      return names;
    }
  }
#else
  (void)fd;
#endif
  return {};
}

bool HasAttribute(const std::vector<char>& names, const char* wanted) {
  for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
    if (std::strcmp(&names[at], wanted) == 0) return true;
  }
  return false;
}

// Gives file `to` the extended attributes of `from`, the access list
// (system.posix_acl_access) among them, as far as the tool may set them;
// an access list that `to` got from its directory's default goes if `from`
// has none.
void CopyAttributes(int from, int to) {
#ifdef __linux__
  constexpr const char* AccessList = "system.posix_acl_access";
  std::vector<char> names = AttributeNames(from);
  if (!HasAttribute(names, AccessList)) fremovexattr(to, AccessList);
  for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
    const char* name = &names[at];
    ssize_t size = fgetxattr(from, name, nullptr, 0);
    if (size < 0) continue;
    std::vector<char> value(static_cast<std::size_t>(size) + 1);
    size = fgetxattr(from, name, value.data(), value.size());
    if (size >= 0) fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0);
  }
#else
  (void)from;
  (void)to;
#endif
}

// Never a setuid or setgid file: the permission bits a declaration file gets.
mode_t DeclarationMode(mode_t mode) {
  return mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
}

// The new file `to` gets the rights of the old file `from`: its owner where
// the tool may set it (root, or the owner itself), its permission bits
// (without setuid and setgid), its access list and extended attributes.
void CopyRights(int from, const struct stat& old, int to) {
  if (fchown(to, old.st_uid, old.st_gid) != 0) {
    // Someone else's writable file: the new one belongs to whoever runs the tool.
  }
  CopyAttributes(from, to);
  // Set after the access list was taken away: with one, the group bits
  // would set its mask instead. An access list copied sets them to its mask.
  if (!HasAttribute(AttributeNames(to), "system.posix_acl_access")) {
    fchmod(to, DeclarationMode(old.st_mode));
  }
}

// Copies all `size` bytes of `from` over the start of `to`.
int CopyBytes(int from, int to, off_t size) {
  char block[1 << 16];
  for (off_t at = 0; at < size;) {
    ssize_t got = pread(from, block, sizeof(block), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return EIO;  // the file is shorter than it was
    for (ssize_t put = 0; put < got;) {
      ssize_t done = pwrite(to, block + put, static_cast<std::size_t>(got - put), at + put);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return done < 0 ? errno : EIO;
      put += done;
    }
    at += got;
  }
  return 0;
}

// Writes the complete new text of `from` over the old file `to`, with the
// signals that end a run held off. The room for the new text is reserved
// first: where there is none, the old file is left as it was (cut back to
// its old size if it grew). Only a failure of the disk in the middle of the
// copy can leave a mix of the two.
int CopyOver(int from, int to) {
  return HoldingEndingSignals(
      [&] {
        struct stat next, old;
        if (fstat(from, &next) != 0 || fstat(to, &old) != 0) return errno;
        if (next.st_size > old.st_size) {
          int error = posix_fallocate(to, old.st_size, next.st_size - old.st_size);
          if (error != 0) {
            if (ftruncate(to, old.st_size) != 0) {
              // Nothing more can be done: the old bytes are all still there.
            }
            return error;
          }
        }
        int error = CopyBytes(from, to, next.st_size);
        if (error == 0 && next.st_size < old.st_size && ftruncate(to, next.st_size) != 0) {
          error = errno;
        }
        if (error == 0 && (old.st_mode & (S_ISUID | S_ISGID)) != 0) {
          fchmod(to, DeclarationMode(old.st_mode));
        }
        return error;
      },
      true);
}

// How one declaration file is being written.
enum class Way {
  InPlace,   // straight into the file: a device, a descriptor, or a new file
  Replace,   // into a temporary file beside it, which replaces it by a rename
  CopyOver,  // into a temporary file elsewhere, copied over the old file at the end
};

struct Writing {
  Way How = Way::InPlace;
  // The temporary file's name, or with `Unnamed` the pattern of the name it
  // gets; in place, the name of a file the run made, which a failure removes.
  std::string Temporary;
  std::string Target;
  bool Unnamed = false;
  int Old = -1;  // the old file, open for writing, for a copy over it
};

// The error of closing `fd`, or 0.
int Closed(int fd) {
  return close(fd) == 0 ? 0 : errno;
}

// The end of a run that writes beside the old file: the temporary file gets
// its name and replaces the old one by a rename. Where the rename is
// refused while the name still leads to the old file (a sticky directory
// holding another user's file), its text is copied over the old file.
int FinishReplace(int fd, Writing& file) {
  // The data is not forced to the disk first: the declarations are made
  // again from their definition by the next run, and a sync would cost
  // every run a wait on the disk (most of a small run's time, as much as
  // the run itself for a large one).
  // A file without a name gets one only now, for the rename.
  int error = file.Unnamed ? NameUnnamed(fd, file.Temporary) : 0;
  bool named = !file.Unnamed || error == 0;
  int closed = Closed(fd);
  if (error == 0) error = closed;
  // The rename makes the whole new file take the old one's place at once:
  // a run that fails or is killed before it leaves the old file.
  bool renamed = error == 0 && rename(file.Temporary.c_str(), file.Target.c_str()) == 0;
  if (error == 0 && !renamed) {
    error = errno;
    // Copied over only while the name still leads to the old file.
    struct stat old, found;
    bool still = file.Old >= 0 && fstat(file.Old, &old) == 0 &&
                 stat(file.Target.c_str(), &found) == 0 && found.st_dev == old.st_dev &&
                 found.st_ino == old.st_ino;
    int text = still ? open(file.Temporary.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (text >= 0) {
      error = CopyOver(text, file.Old);
      close(text);
    }
  }
  if (named && !renamed) unlink(file.Temporary.c_str());
  return error;
}

class PosixFileSystem : public FileSystem {
 public:
  // A FIFO is read as `cat` reads one: the first read waits for a writer
  // and its text, where Ctrl-C ends the wait (an open that waited could
  // not be ended by a Ctrl-C that came just before it).
  int OpenRead(const std::string& name, FileHandle& handle) override {
    struct stat info;
    if (name.empty()) {
      handle = STDIN_FILENO;
      NoteWaiting(handle, fstat(handle, &info) == 0 && !S_ISREG(info.st_mode));
      return 0;
    }
    int fd = -1;
    if (int error = OpenWithoutWaiting(name, fd, info); error != 0) return error;
    handle = fd;
    NoteWaiting(handle, !S_ISREG(info.st_mode));
    return 0;
  }

  int OpenRegularFile(const std::string& name, FileHandle& handle) override {
    int fd = -1;
    struct stat info;
    if (int error = OpenWithoutWaiting(name, fd, info); error != 0) return error;
    if (!S_ISREG(info.st_mode)) {
      close(fd);
      return NotRegularFile;
    }
    handle = fd;
    return 0;
  }

  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    got = 0;
    // A read of a pipe or a terminal waits for its input where Ctrl-C can
    // end the wait at any moment; a regular file never waits.
    if (Waiting.count(handle) != 0 && AwaitInput(handle) != 0) return 0;
    int error = ReadRetrying(handle, into, size, got, true);
    // Ctrl-C breaks off a read that waits (a definition typed at the
    // terminal, a pipe): nothing more is read, and the screen's next write
    // ends the run.
    return error == EINTR ? 0 : error;
  }

  int CloseRead(FileHandle handle) override {
    Waiting.erase(handle);
    if (handle == STDIN_FILENO) return 0;
    return close(handle) == 0 ? 0 : errno;
  }

  WriteTarget TargetOf(const std::string& name) override {
    int fd = NamedDescriptor(name);
    if (fd >= 0) return WriteTarget{WriteWay::Descriptor, fd};
    struct stat info;
    if (stat(name.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) ||
                                           S_ISSOCK(info.st_mode) || S_ISBLK(info.st_mode))) {
      return WriteTarget{WriteWay::Device, -1};
    }
    return WriteTarget{};
  }

  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    // Creating the file that is being read would destroy the definitions.
    // Only a regular file can be that: a terminal or a pipe that is both
    // standard input and standard output loses nothing.
    struct stat target, source;
    bool found =
        name.empty() ? fstat(STDOUT_FILENO, &target) == 0 : stat(name.c_str(), &target) == 0;
    if (found && S_ISREG(target.st_mode) && fstat(input, &source) == 0 &&
        target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      return DefinitionFileNamed;
    }
    if (name.empty()) return WriteThrough(STDOUT_FILENO, handle);
    WriteTarget way = TargetOf(name);
    if (way.Way == WriteWay::Descriptor) return WriteThrough(way.Descriptor, handle);
    // The file itself is opened first, without truncating it, so that its
    // error (a read-only file, a directory) is the one reported.
    int fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) return errno;
    if (fd < 0) return CreateNew(name, handle);
    struct stat info;
    if (fstat(fd, &info) != 0) return FailedOn(fd);
    // A terminal, a pipe or a device cannot be replaced: it is written as it is.
    if (!S_ISREG(info.st_mode)) return Begin(fd, Writing{}, handle);
    return Replace(name, fd, info, handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    return WriteAll(handle, data, size);
  }

  int CloseWrite(FileHandle handle) override {
    Writing file = Finish(handle);
    int error = 0;
    if (file.How == Way::Replace) {
      error = FinishReplace(handle, file);
    } else {
      if (file.How == Way::CopyOver) error = CopyOver(handle, file.Old);
      int closed = Closed(handle);
      if (error == 0) error = closed;
      // A temporary file elsewhere goes, and so does a file the run made
      // in place if it failed.
      bool remove = file.How == Way::CopyOver || error != 0;
      if (remove && !file.Temporary.empty() && !file.Unnamed) unlink(file.Temporary.c_str());
    }
    if (file.Old >= 0) {
      int closed = Closed(file.Old);
      if (error == 0) error = closed;
    }
    SetRemoveOnSignal(nullptr);
    return error;
  }

  void Abandon(FileHandle handle) override {
    Writing file = Finish(handle);
    close(handle);
    if (file.Old >= 0) close(file.Old);
    // A file without a name goes with its descriptor.
    if (!file.Temporary.empty() && !file.Unnamed) unlink(file.Temporary.c_str());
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
  bool IsDirectory(const std::string& name) override {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  int SearchableDirectory(const std::string& name) override {
    struct stat info;
    if (stat(name.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    // As the run's own rights allow, not those of the user who started it.
    return faccessat(AT_FDCWD, name.c_str(), X_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    return ListEntries(dir, names);
  }

 private:
  int Begin(int fd, const Writing& file, FileHandle& handle) {
    Open[fd] = file;
    handle = fd;
    return 0;
  }

  // An open descriptor of the process is written through a copy of it: at
  // its offset (the end of a file opened for appending), never truncated.
  int WriteThrough(int named, FileHandle& handle) {
    int flags = fcntl(named, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return EBADF;
    int fd = fcntl(named, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return errno;
    return Begin(fd, Writing{}, handle);
  }

  // A name that is no file yet: the file appears only when the run has
  // ended well, with the rights the umask and the directory's default
  // access list give any new file.
  int CreateNew(const std::string& name, FileHandle& handle) {
    std::string temporary;
    std::string path = FinalTarget(name);
    bool unnamed = false;
    int made = MakeBeside(path, 0666, temporary, unnamed);
    if (made >= 0) return Begin(made, Writing{Way::Replace, temporary, path, unnamed}, handle);
    // The reason no file can be made there (a missing or read-only
    // directory) is the one creating the file itself gives. Where it can be
    // made after all, it is written in place, and a failure removes it.
    std::string own = path;
    int fd = MakeNamedFile(own);
    if (fd < 0) return errno;
    return Begin(fd, Writing{Way::InPlace, own, path, false}, handle);
  }

  static int MakeNamedFile(const std::string& path) {
    return HoldingEndingSignals([&] {
      int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) SetRemoveOnSignal(path.c_str());
      return fd;
    });
  }

  // An old regular file `fd`: the new text goes to a file beside the one
  // the name leads to, which takes its rights and replaces it at the end.
  // Where no file can be made there (a read-only directory holding a
  // writable file, no free inode) or the name leads elsewhere than the file
  // opened, the text waits in a temporary file elsewhere and is copied
  // over the old file at the end. Where no temporary file can be made at
  // all, the run fails now, with the old file untouched.
  int Replace(const std::string& name, int fd, const struct stat& info, FileHandle& handle) {
    std::string path = FinalTarget(name);
    std::string temporary;
    bool unnamed = false;
    struct stat found;
    int made = -1;
    int reason = 0;
    if (stat(path.c_str(), &found) == 0 && found.st_dev == info.st_dev &&
        found.st_ino == info.st_ino) {
      made = MakeBeside(path, 0600, temporary, unnamed);
      reason = errno;
    }
    if (made >= 0) {
      CopyRights(fd, info, made);
      return Begin(made, Writing{Way::Replace, temporary, path, unnamed, fd}, handle);
    }
    made = MakeElsewhere(path, temporary, unnamed);
    if (made < 0) {
      if (reason == 0) reason = errno;
      close(fd);
      return reason;
    }
    return Begin(made, Writing{Way::CopyOver, temporary, path, unnamed, fd}, handle);
  }

  Writing Finish(FileHandle handle) {
    auto found = Open.find(handle);
    if (found == Open.end()) return Writing{};
    Writing file = found->second;
    Open.erase(found);
    return file;
  }

  // Opens `name` for reading without waiting (a FIFO waits for a writer
  // there), a terminal never becoming the process's own; reads wait from
  // then on. A directory is refused.
  static int OpenWithoutWaiting(const std::string& name, int& fd, struct stat& info) {
    fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    if (fstat(fd, &info) != 0) return FailedOn(fd);
    if (S_ISDIR(info.st_mode)) {
      close(fd);
      return EISDIR;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return FailedOn(fd);
    return 0;
  }

  void NoteWaiting(FileHandle handle, bool waits) {
    if (waits) {
      Waiting.insert(handle);
    } else {
      Waiting.erase(handle);
    }
  }

  std::map<FileHandle, Writing> Open;
  // The read handles whose reads may wait: pipes, FIFOs, terminals, devices.
  std::set<FileHandle> Waiting;
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static PosixFileSystem disk;
  return disk;
}
