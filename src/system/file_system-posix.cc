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
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "system/fd_io-posix.h"
#include "system/file_system.h"
#include "system/replacement.h"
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
// SIGHUP, SIGQUIT), with Ctrl-C (SIGINT) when `withBreak`.
void EndingSignals(sigset_t& ending, bool withBreak) {
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGQUIT);
  if (withBreak) sigaddset(&ending, SIGINT);
}

// The ending signals held off while `work` runs: a file getting a name is
// known to the handler before any of them can come.
template <class Work>
int HoldingEndingSignals(Work work) {
  sigset_t ending, before;
  EndingSignals(ending, false);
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
// -1 where the file system refuses one. Open for reading too: it may be
// copied from at the end.
int MakeUnnamed(const std::string& dir, mode_t mode) {
#ifdef O_TMPFILE
  return open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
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

// The clock alone, read without a call of the system: two runs that mix
// alike only try the same names, each taken name tried again (EEXIST).
unsigned long long FreshMix() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned long long>(now.tv_nsec) ^
         (static_cast<unsigned long long>(now.tv_sec) << 32);
}

std::string FittedPattern(const std::string& pattern);

// Tries names of `pattern` (six trailing X) with `make` while a name is
// taken; `pattern` becomes the name made. Where the name is too long for
// its file system, the pattern is fitted to it and tried again. 0 or the
// error number.
template <class Make>
int TryNames(std::string& pattern, Make make) {
  unsigned long long mix = FreshMix();
  std::string name = pattern;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FillPattern(name, mix);
    int error = make(name);
    if (error == 0) pattern = name;
    if (error == ENAMETOOLONG) {
      std::string fitted = FittedPattern(pattern);
      if (fitted != pattern) {
        pattern = fitted;
        name = pattern;
        continue;
      }
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Links the file without a name into its directory under `pattern`, which
// becomes the name given. 0 or the error number. The handler knows the
// name before it is made, and removes it only where it is this file's: a
// signal that ends the run as the name is made leaves nothing beside the
// old file, one that comes before removes nothing.
int NameUnnamed(int fd, std::string& pattern) {
  std::string from = OpenFilePath(fd);
  return TryNames(pattern, [&](const std::string& name) {
    SetRemoveOnSignal(name.c_str(), fd);
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      int error = errno;
      SetRemoveOnSignal(nullptr);
      return error;
    }
    ConfirmRemoveOnSignal();
    return 0;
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

// As much of `base` as leaves room in a name of directory `dir` for the
// temporary name's dot and its ending: a declaration name as long as a name
// may be still gets a temporary name beside it. Cut at a character's start.
// Asked only of a name found too long: most names fit any file system.
std::string FittingBase(const std::string& dir, const std::string& base) {
  long longest = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  std::size_t room = longest > 8 ? static_cast<std::size_t>(longest) - 8 : 0;
  if (base.size() <= room) return base;
  while (room > 0 && (static_cast<unsigned char>(base[room]) & 0xC0) == 0x80) --room;
  return base.substr(0, room);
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

// The temporary name's pattern (DIR/.BASE.XXXXXX) with as much of BASE as
// fits a name of DIR's file system.
std::string FittedPattern(const std::string& pattern) {
  constexpr std::size_t Ending = 7;  // ".XXXXXX"
  std::string dir, name;
  SplitPath(pattern, dir, name);
  if (name.size() < Ending + 1) return pattern;
  std::string base = name.substr(1, name.size() - 1 - Ending);
  return dir + "." + FittingBase(dir, base) + ".XXXXXX";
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
  if (path.compare(0, 6, "/proc/") != 0) return -1;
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

constexpr const char* AccessList = "system.posix_acl_access";

// Gives file `to` the extended attributes of `from`, the access list
// (system.posix_acl_access) among them, as far as the tool may set them;
// an access list that `to` got from its directory's default goes if `from`
// has none. True where `to` may have an access list now; false where it is
// known to have none (`from` has none, and that of `to`, if any, went).
bool CopyAttributes(int from, int to) {
#ifdef __linux__
  std::vector<char> names = AttributeNames(from);
  bool without = !HasAttribute(names, AccessList) &&
                 (fremovexattr(to, AccessList) == 0 || errno == ENODATA || errno == ENOTSUP);
  for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
    const char* name = &names[at];
    ssize_t size = fgetxattr(from, name, nullptr, 0);
    if (size < 0) continue;
    std::vector<char> value(static_cast<std::size_t>(size) + 1);
    size = fgetxattr(from, name, value.data(), value.size());
    if (size >= 0) fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0);
  }
  return !without;
#else
  (void)from;
  (void)to;
  return false;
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
  // Set after the access list was taken away: with one, the group bits
  // would set its mask instead. An access list copied sets them to its mask.
  bool mayHaveList = CopyAttributes(from, to);
  if (mayHaveList && HasAttribute(AttributeNames(to), AccessList)) return;
  fchmod(to, DeclarationMode(old.st_mode));
}

// Copies the bytes of `from` from `begin` to `end` over the same bytes of `to`.
int CopyBytes(int from, int to, off_t begin, off_t end) {
  char block[1 << 16];
  for (off_t at = begin; at < end;) {
    std::size_t want = static_cast<std::size_t>(std::min<off_t>(end - at, sizeof(block)));
    ssize_t got = pread(from, block, want, at);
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

// The error number that child process `child` ends with: its exit status,
// or EIO where a signal ended it before its work was done.
int ChildError(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
}

// Does `work` (0 or an error number) in a child process and waits for it.
// A copy over the old file is done so because SIGKILL, which no process can
// hold off, ends only the process it is sent to: a run killed in the middle
// of the copy would leave a mixture of old and new text, while the child
// goes on and finishes it. The child needs nothing of the run: it has the
// descriptors of both files, the lock on the old file that the run took
// (the descriptors it shares hold it until the child ends), and the signals
// that end a run held off. Where no child can be started, the run does the
// work itself.
template <class Work>
int InChild(Work work) {
  // SIGCHLD ignored by whoever started the tool would take the child's
  // status away.
  struct sigaction asDefault {};
  struct sigaction before {};
  asDefault.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &asDefault, &before);
  pid_t child = fork();
  if (child == 0) {
    sigset_t ending;
    EndingSignals(ending, true);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    int error = work();
    // Nothing of the run's own is flushed or ended at the child's exit.
    _exit(error >= 0 && error < 256 ? error : EIO);
  }
  int error = child > 0 ? ChildError(child) : work();
  sigaction(SIGCHLD, &before, nullptr);
  return error;
}

// The error of closing `fd` (which becomes -1), or 0; nothing for none.
int Closed(int& fd) {
  if (fd < 0) return 0;
  int error = close(fd) == 0 ? 0 : errno;
  fd = -1;
  return error;
}

// The steps of replacing one declaration file on POSIX. The file written
// is `New`; where the file system can make a file without a name
// (O_TMPFILE), it has none until just before the rename.
class PosixReplace : public ReplaceSteps {
 public:
  std::string Path;    // the file the name leads to, links followed
  mode_t Mode = 0666;  // the rights asked for a new file
  int Old = -1;        // the old file, open for writing, or -1 for a new name
  struct stat OldInfo {};
  // The name was seen to lead to the old file opened (no link between).
  bool Verified = false;
  int New = -1;  // the file the new text is written to
  // The new file's name, or while `Unnamed` the pattern of the name it gets.
  std::string Temporary;
  bool Unnamed = false;
  bool Named = false;  // a name of the new file is on the disk, which goes unless kept

  int MakeBeside() override {
    struct stat found;
    if (Old >= 0 && !Verified &&
        (stat(Path.c_str(), &found) != 0 || found.st_dev != OldInfo.st_dev ||
         found.st_ino != OldInfo.st_ino)) {
      return NotBeside;
    }
    std::string dir, base;
    SplitPath(Path, dir, base);
    int error = Made(MakeTemporary(dir, base, Old >= 0 ? 0600 : Mode, Temporary, Unnamed));
    if (error == 0 && Old >= 0) CopyRights(Old, OldInfo, New);
    return error;
  }

  int MakeElsewhere() override {
    const char* tmp = getenv("TMPDIR");
    std::string dir = tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
    if (dir.back() != '/') dir += '/';
    std::string ignored, base;
    SplitPath(Path, ignored, base);
    return Made(MakeTemporary(dir, base.substr(0, 64), 0600, Temporary, Unnamed));
  }

  int MakeFresh() override {
    Temporary = Path;
    Unnamed = false;
    return Made(HoldingEndingSignals([&] {
      int fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
      if (fd >= 0) SetRemoveOnSignal(Path.c_str());
      return fd;
    }));
  }

  // Only now a file without a name gets one, for the rename. The file is
  // closed, so that a failure to write it back is seen before it replaces
  // the old one. Should the rename be refused, its text is read through
  // its name again; where the old file's rights, which it has, let its
  // owner not read it, a copy of its descriptor stays for reading instead.
  int Name() override {
    if (Unnamed) {
      int error = NameUnnamed(New, Temporary);
      // No /proc to link it through: its text goes to a file with a name.
      if (error == ENOENT) error = NameByCopy();
      if (error != 0) return error;
      Unnamed = false;
      Named = true;
    }
    if (Old >= 0 && (OldInfo.st_mode & S_IRUSR) == 0) Text = fcntl(New, F_DUPFD_CLOEXEC, 3);
    return Closed(New);
  }

  // Refused, the new file is opened again for reading, should its text be
  // copied over the old file, and its name goes at once: the text is read
  // through the descriptor, and a run killed while it copies the text over
  // the old file leaves nothing beside it. Where a rename is refused, in a
  // sticky directory, none but the directory's owner may take the new
  // file's name away meanwhile.
  int RenameOver() override {
    bool renamed = rename(Temporary.c_str(), Path.c_str()) == 0;
    int error = renamed ? 0 : errno;
    if (!renamed) {
      if (Text < 0 && Old >= 0) Text = open(Temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      unlink(Temporary.c_str());
    }
    Named = false;
    SetRemoveOnSignal(nullptr);
    return error;
  }

  int FindOld() override {
    struct stat old, found;
    bool still = Old >= 0 && Text >= 0 && fstat(Old, &old) == 0 &&
                 stat(Path.c_str(), &found) == 0 && found.st_dev == old.st_dev &&
                 found.st_ino == old.st_ino;
    return still ? 0 : ENOENT;
  }

  int Keep() override { return Closed(New); }

  int Release(bool keep) override {
    Closed(Text);
    int error = Closed(New);
    // A file without a name goes with its descriptor.
    if (!keep && Named) unlink(Temporary.c_str());
    Named = false;
    int closed = Closed(Old);
    SetRemoveOnSignal(nullptr);
    return error != 0 ? error : closed;
  }

  // The signals that end a run, Ctrl-C among them.
  void HoldStops() override {
    sigset_t ending;
    EndingSignals(ending, true);
    sigprocmask(SIG_BLOCK, &ending, &Before);
  }
  void ReleaseStops() override { sigprocmask(SIG_SETMASK, &Before, nullptr); }

  // Another run replacing the same file takes the same lock. A file system
  // that keeps no locks lets the copy go on without one.
  int TryLock(bool& busy) override {
    busy = false;
    while (flock(Old, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      busy = errno == EWOULDBLOCK;
      return busy || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL ? 0 : errno;
    }
    return 0;
  }
  void Unlock() override { flock(Old, LOCK_UN); }
  void Pause() override {
    timespec wait{0, 20'000'000};
    nanosleep(&wait, nullptr);
  }

  int Sizes(long long& next, long long& old) override {
    struct stat text, found;
    if (fstat(Source(), &text) != 0 || fstat(Old, &found) != 0) return errno;
    next = text.st_size;
    old = found.st_size;
    OldMode = found.st_mode;
    return 0;
  }

  // The whole length, not only past the old end: a sparse old file has no
  // room for the bytes of its holes. A file system that cannot reserve
  // (EOPNOTSUPP) is refused as one without the room: the copy could fail
  // half way.
  int Reserve(long long size) override {
    if (size == 0) return 0;
#ifdef __linux__
    return fallocate(Old, 0, 0, static_cast<off_t>(size)) == 0 ? 0 : errno;
#else
    return posix_fallocate(Old, 0, static_cast<off_t>(size));
#endif
  }

  int SetEnd(long long size) override {
    return ftruncate(Old, static_cast<off_t>(size)) == 0 ? 0 : errno;
  }

  int CopyRange(long long begin, long long end) override {
    return CopyBytes(Source(), Old, static_cast<off_t>(begin), static_cast<off_t>(end));
  }

  void Settle() override {
    if ((OldMode & (S_ISUID | S_ISGID)) != 0) fchmod(Old, DeclarationMode(OldMode));
  }

  int CarryOut(Work work) override {
    return InChild([&] { return work(*this); });
  }

 private:
  // The text of the file without a name copied to a new file beside the old
  // one, which takes its place with the old file's rights; the file without
  // a name goes. 0 or the error number.
  int NameByCopy() {
    off_t size = lseek(New, 0, SEEK_END);
    if (size < 0) return errno;
    std::string pattern = Temporary;
    int fd = MakeNamed(pattern, Old >= 0 ? 0600 : Mode);
    if (fd < 0) return errno;
    Temporary = pattern;
    Named = true;
    int error = CopyBytes(New, fd, 0, size);
    if (error == 0 && Old >= 0) CopyRights(Old, OldInfo, fd);
    close(New);
    New = fd;
    Unnamed = false;
    return error;
  }

  // The new file made, or its error.
  int Made(int fd) {
    if (fd < 0) return errno;
    New = fd;
    Named = !Unnamed;
    return 0;
  }
  // Where the new text is read from for a copy.
  int Source() const {
    return Text >= 0 ? Text : New;
  }

  int Text = -1;  // the new file for reading, once it is closed for writing
  sigset_t Before{};
  mode_t OldMode = 0;
};

// What is known of a file open for reading.
struct ReadFile {
  bool Unknown = false;  // opened by OpenStart, not looked at yet
  bool Regular = false;
  bool Waits = false;  // a pipe, a FIFO, a terminal, a device: its reads may wait
  bool Ended = false;  // a regular file read to its end
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;  // a regular file's size when it was opened
  off_t At = 0;    // how much of it was read
};

// How one declaration file is being written: in place (a device, a
// descriptor), or as a replacement of the name.
struct Writing {
  std::unique_ptr<PosixReplace> Steps;
  ReplaceWay Way = ReplaceWay::Rename;
};

class PosixFileSystem : public FileSystem {
 public:
  // A FIFO is read as `cat` reads one: the first read waits for a writer
  // and its text, where Ctrl-C ends the wait (an open that waited could
  // not be ended by a Ctrl-C that came just before it).
  int OpenRead(const std::string& name, FileHandle& handle) override {
    struct stat info;
    if (name.empty()) {
      handle = STDIN_FILENO;
      if (fstat(handle, &info) == 0) {
        Note(handle, info);
      } else {
        Reading.erase(handle);
      }
      return 0;
    }
    int fd = -1;
    if (int error = OpenWithoutWaiting(name, fd, info); error != 0) return error;
    handle = fd;
    Note(handle, info);
    return 0;
  }

  // What the file is, is found out at the first read that gets nothing.
  int OpenStart(const std::string& name, FileHandle& handle) override {
    if (name.empty()) return OpenRead(name, handle);
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    handle = fd;
    Reading[handle] = ReadFile{.Unknown = true};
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
    auto found = Reading.find(handle);
    ReadFile* file = found == Reading.end() ? nullptr : &found->second;
    if (file != nullptr && file->Unknown) {
      int error = ReadRetrying(handle, into, size, got, true);
      if ((error == 0 && got > 0) || (error != 0 && error != EAGAIN)) return error;
      // Nothing yet: a regular file has ended, anything else is waited for.
      if (int looked = Classify(handle, *file); looked != 0) return looked;
    }
    // A regular file read to the size it had when it was opened, and
    // then less than was asked for, has ended: no read is made to be told.
    if (file != nullptr && file->Ended) return 0;
    // A read of a pipe or a terminal waits for its input where Ctrl-C can
    // end the wait at any moment; a regular file never waits.
    if (file != nullptr && file->Waits && AwaitInput(handle) != 0) return 0;
    int error = ReadRetrying(handle, into, size, got, true);
    if (error == 0 && file != nullptr && file->Regular) {
      file->At += static_cast<off_t>(got);
      file->Ended = got < size && file->At >= file->Size;
    }
    // Ctrl-C breaks off a read that waits (a definition typed at the
    // terminal, a pipe): nothing more is read, and the screen's next write
    // ends the run.
    return error == EINTR ? 0 : error;
  }

  int CloseRead(FileHandle handle) override {
    Reading.erase(handle);
    if (handle == STDIN_FILENO) return 0;
    return close(handle) == 0 ? 0 : errno;
  }

  WriteTarget TargetOf(const std::string& name) override {
    struct stat info;
    return Look(name, info).Target;
  }

  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    // Creating the file that is being read would destroy the definitions.
    // Only a regular file can be that: a terminal or a pipe that is both
    // standard input and standard output loses nothing.
    struct stat target;
    if (name.empty()) {
      bool found = fstat(STDOUT_FILENO, &target) == 0;
      if (found && IsInput(target, input)) return DefinitionFileNamed;
      return WriteThrough(STDOUT_FILENO, handle);
    }
    // The name is looked at once: what it is, and, where it is no link,
    // that it is the file then opened.
    Looked look = Look(name, target);
    bool found =
        look.Target.Way == WriteWay::Descriptor ? stat(name.c_str(), &target) == 0 : look.Reached;
    if (found && IsInput(target, input)) return DefinitionFileNamed;
    if (look.Target.Way == WriteWay::Descriptor) {
      return WriteThrough(look.Target.Descriptor, handle);
    }
    // The file itself is opened first, without truncating it, so that its
    // error (a read-only file, a directory) is the one reported; a name
    // found missing is a new one.
    int fd = -1;
    if (!look.Direct || look.Found) {
      fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0 && errno != ENOENT) return errno;
    }
    auto steps = std::make_unique<PosixReplace>();
    steps->Path = look.Direct ? name : FinalTarget(name);
    if (fd >= 0) {
      if (fstat(fd, &steps->OldInfo) != 0) return FailedOn(fd);
      // A terminal, a pipe or a device cannot be replaced: it is written as it is.
      if (!S_ISREG(steps->OldInfo.st_mode)) return Begin(fd, Writing{}, handle);
      steps->Old = fd;
      steps->Verified = look.Direct && look.Found && SameFile(target, steps->OldInfo);
    }
    return Replace(std::move(steps), handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    return WriteAll(handle, data, size);
  }

  int CloseWrite(FileHandle handle) override {
    Writing file = Finish(handle);
    if (file.Steps == nullptr) return Closed(handle);
    return FinishReplacement(*file.Steps, file.Way, WaitNotice);
  }

  void Abandon(FileHandle handle) override {
    Writing file = Finish(handle);
    if (file.Steps == nullptr) {
      close(handle);
      return;
    }
    AbandonReplacement(*file.Steps);
  }

  // As the run's own rights allow, not those of the user who started it.
  bool MayOpen(const std::string& name, bool forWriting) override {
    return faccessat(AT_FDCWD, name.c_str(), forWriting ? R_OK | W_OK : R_OK, AT_EACCESS) == 0;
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

  // Asked once: the tool never changes its current directory.
  std::string CurrentDirectory() override {
    if (!Current.Asked) Current = {true, CurrentDirectoryName()};
    return Current.Name;
  }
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
  // What a name is, by one look where it is no link. A name of a
  // descriptor ends in a link (an entry of /proc/PID/fd, and /dev/stdout
  // where it is one); `info` is the entry itself where `Direct`.
  struct Looked {
    WriteTarget Target;
    // The name is no link (or is missing): `info` and `Found` are its own.
    bool Direct = false;
    bool Found = false;
    // The name leads to a file, which `info` is, links followed; not known
    // of a descriptor's name.
    bool Reached = false;
  };
  static Looked Look(const std::string& name, struct stat& info) {
    Looked look;
    look.Found = lstat(name.c_str(), &info) == 0;
    look.Target.Looked = true;
    look.Target.Found = look.Found;
    bool missing = !look.Found && errno == ENOENT;
    bool plain = look.Found && !S_ISLNK(info.st_mode) && DescriptorOfPath(name) < 0;
    look.Direct = plain || missing;
    bool found = look.Found;
    if (!plain) {
      int fd = NamedDescriptor(name);
      if (fd >= 0) {
        look.Direct = false;
        look.Target = WriteTarget{WriteWay::Descriptor, fd};
        return look;
      }
      if (!missing) found = stat(name.c_str(), &info) == 0;
    }
    look.Reached = found;
    look.Target.Directory = found && S_ISDIR(info.st_mode);
    if (found && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
                  S_ISBLK(info.st_mode))) {
      look.Target = WriteTarget{WriteWay::Device, -1};
    }
    return look;
  }

  static bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
  }

  // True when `target`, a regular file, is the definition file open as `input`.
  bool IsInput(const struct stat& target, FileHandle input) {
    if (!S_ISREG(target.st_mode)) return false;
    auto known = Reading.find(input);
    if (known != Reading.end() && !known->second.Unknown) {
      return target.st_dev == known->second.Device && target.st_ino == known->second.Inode;
    }
    struct stat source;
    return fstat(input, &source) == 0 && SameFile(target, source);
  }

  int Begin(int fd, Writing file, FileHandle& handle) {
    Open[fd] = std::move(file);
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

  // An old regular file, or a name that is no file yet: the new text goes
  // to a file beside the one the name leads to, which takes the old one's
  // rights and replaces it at the end. A new file appears only when the run
  // has ended well, with the rights the umask and the directory's default
  // access list give any new file. Where no file can be made beside an old
  // one (a read-only directory holding a writable file, no free inode) or
  // the name leads elsewhere than the file opened, the text waits in a
  // temporary file elsewhere; where nothing can be made beside a new name,
  // the new file is written in place, and a failure removes it.
  int Replace(std::unique_ptr<PosixReplace> steps, FileHandle& handle) {
    ReplaceWay way = ReplaceWay::Rename;
    int error = StartReplacement(*steps, steps->Old >= 0, way);
    if (error != 0) return error;
    int fd = steps->New;
    return Begin(fd, Writing{std::move(steps), way}, handle);
  }

  Writing Finish(FileHandle handle) {
    auto found = Open.find(handle);
    if (found == Open.end()) return Writing{};
    Writing file = std::move(found->second);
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
    // A read of a regular file never waits, with the flag or without it.
    if (S_ISREG(info.st_mode)) return 0;
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return FailedOn(fd);
    return 0;
  }

  void Note(FileHandle handle, const struct stat& info) {
    ReadFile& file = Reading[handle];
    file = ReadFile{};
    file.Regular = S_ISREG(info.st_mode);
    file.Waits = !file.Regular;
    file.Device = info.st_dev;
    file.Inode = info.st_ino;
    file.Size = info.st_size;
  }

  // A file opened by OpenStart that a read found empty: a regular file has
  // ended there, a directory is refused, and anything else is waited for
  // from now on. 0 or the error number.
  static int Classify(FileHandle handle, ReadFile& file) {
    struct stat info;
    if (fstat(handle, &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    file.Unknown = false;
    file.Regular = S_ISREG(info.st_mode);
    file.Ended = file.Regular;
    file.Waits = !file.Regular;
    if (file.Regular) return 0;
    int flags = fcntl(handle, F_GETFL);
    if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    return 0;
  }

  std::map<FileHandle, Writing> Open;
  std::map<FileHandle, ReadFile> Reading;
  struct {
    bool Asked = false;
    std::string Name;
  } Current;
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static PosixFileSystem disk;
  return disk;
}
