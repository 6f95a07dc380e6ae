// The file seam on POSIX.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run/file_system.h"

namespace {

// The byte count comes back through `result` and the error number as the return value. errno is
// read only after a failed call, since a successful one leaves it unspecified.
int Retry(ssize_t& result, auto call) {
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result < 0 ? errno : 0;
}

class PosixFileSystem : public FileSystem {
 public:
  int OpenRead(const std::string& name, FileHandle& handle) override {
    if (name.empty()) {
      handle = STDIN_FILENO;
      return 0;
    }
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    // POSIX lets a directory be opened for reading and only a later read fails, so the type is
    // checked here to report EISDIR at the open.
    struct stat info;
    if (fstat(fd, &info) != 0) {
      // errno is saved first because close may overwrite it.
      int error = errno;
      close(fd);
      return error;
    }
    if (S_ISDIR(info.st_mode)) {
      close(fd);
      return EISDIR;
    }
    handle = fd;
    return 0;
  }

  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    ssize_t result;
    int error = Retry(result, [&] { return read(handle, into, size); });
    // After a failure `result` is -1, which the cast would turn into a huge size, so `got` is set
    // to 0 instead.
    got = error == 0 ? static_cast<std::size_t>(result) : 0;
    return error;
  }

  int CloseRead(FileHandle handle) override {
    // OpenRead hands out standard input without opening it, so it is not closed here either.
    if (handle == STDIN_FILENO) return 0;
    return close(handle) == 0 ? 0 : errno;
  }

  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    // Creating the file that is being read would destroy the definitions.
    struct stat target, source;
    // Device and inode together identify a file, so another spelling of the path or a link is
    // caught too. The test has to come before the open below, whose O_TRUNC empties the file.
    if (stat(name.c_str(), &target) == 0 && fstat(input, &source) == 0 &&
        target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      return EACCES;
    }
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    while (size > 0) {
      ssize_t result;
      int error = Retry(result, [&] { return write(handle, data, size); });
      if (error != 0) return error;
      // A write that takes nothing would leave `size` unchanged and repeat this loop without end.
      if (result == 0) return EIO;
      data += result;
      size -= static_cast<std::size_t>(result);
    }
    return 0;
  }

  int CloseWrite(FileHandle handle) override { return close(handle) == 0 ? 0 : errno; }

  void Abandon(FileHandle handle) override { close(handle); }

  bool CanOpen(const std::string& name, bool forWriting) override {
    // Neither O_CREAT nor O_TRUNC is given, so asking does not create or empty the file.
    int fd = open(name.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    close(fd);
    return ok;
  }
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static PosixFileSystem disk;
  return disk;
}
