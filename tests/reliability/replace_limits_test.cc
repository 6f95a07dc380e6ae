// SPDX-License-Identifier: MIT
// The replacement of the declaration file at the limits of the system:
// another run replacing the same file, a limit on the size of files, names
// as long as a name may be, a sparse old file on a full disk, a file
// system that cannot reserve room and SIGKILL in the middle of a copy.
// Each case runs the built tool as a user would, and each leaves the old
// file or the whole new one, and nothing beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/many_tables.h"
#include "support/process_run.h"
#include "support/shared_scratch.h"

namespace {

constexpr const char* Definitions =
    "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
    "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n";
constexpr const char* OldDeclarations = "PRECIOUS: the declarations of the run before\n";

// The tool as the unprivileged user starts it through env or a shell: a copy
// in the scratch directory, since the build's own folder may be one that
// only its owner may enter (a home folder), and a program started by a
// program of that user must be reached by it.
std::string ToolFor(const SharedScratch& dir) {
  std::string tool = dir / "pdxdecl";
  if (access(tool.c_str(), X_OK) != 0) {
    std::filesystem::copy_file(PDXDECL_BINARY, tool);
    chmod(tool.c_str(), 0755);
  }
  return tool;
}

// The words that start the tool of `dir` quietly with its temporary files
// in `tmp`.
std::vector<std::string> QuietRun(const SharedScratch& dir, const std::string& tmp,
                                  const std::string& in, const std::string& out) {
  return {"TMPDIR=" + tmp, ToolFor(dir), "-q", in, out};
}

// The first line read from `fd`, with its line end; what was read when the
// stream ends before one.
std::string FirstLine(int fd) {
  std::string text;
  char c = 0;
  while (text.find('\n') == std::string::npos && read(fd, &c, 1) == 1) text.push_back(c);
  return text;
}

// A read-only folder holding a writable old file, whose new text waits in a
// temporary file and is copied over it at the end: while another run holds
// the file to copy its own text over it, the run waits, says so once, and
// still stops at Ctrl-C.
TEST(ReplaceLock, ACopyWaitsForAnotherRunReplacingTheSameFile) {
  const std::string completed = DeclarationsOf(Definitions);
  for (bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "Ctrl-C while it waits" : "the other run ends");
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    std::string tmp = dir.Folder("tmp");
    std::string old = dir.Folder("r") + "/old.ptd";
    dir.Write("r/old.ptd", OldDeclarations);
    chmod(old.c_str(), 0666);
    chmod((dir / "r").c_str(), 0555);
    // The test is the other run: it holds the lock a copy takes.
    int other = open(old.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    Pipe errors;
    pid_t run = StartChild("/usr/bin/env", QuietRun(dir, tmp, dir / "in.pdf", old),
                           {.WorkDir = "", .Unprivileged = true, .Stderr = errors.Write});
    errors.CloseWrite();
    EXPECT_EQ(FirstLine(errors.Read), "pdxdecl: waiting for another run replacing " + old + "\n");
    EXPECT_EQ(dir.Read("r/old.ptd"), OldDeclarations);
    // Stopped, the run ends while the lock is still held.
    if (stopped) kill(run, SIGINT);
    ChildEnd end = stopped ? WaitChild(run) : ChildEnd{};
    close(other);
    if (!stopped) end = WaitChild(run);
    EXPECT_EQ(ReadToEnd(errors.Read), "");
    EXPECT_EQ(end.Status, stopped ? 255 : 0);
    EXPECT_EQ(dir.Read("r/old.ptd"), stopped ? OldDeclarations : completed);
    chmod((dir / "r").c_str(), 0777);
    EXPECT_EQ(DirectoryNames(dir / "r"), std::vector<std::string>{"old.ptd"});
    EXPECT_EQ(DirectoryNames(tmp), std::vector<std::string>{});
  }
}

// `ulimit -f`: the write that passes the limit fails with its error, and
// the run ends as every write failure does, with nothing left behind.
TEST(ReplaceLimits, AFileSizeLimitEndsTheRunAsAWriteFailure) {
  for (bool hadOld : {false, true}) {
    SCOPED_TRACE(hadOld ? "an old file" : "a new name");
    SharedScratch dir;
    dir.Write("in.pdf", ManyTables(300));
    if (hadOld) dir.Write("out.ptd", OldDeclarations);
    Pipe errors;
    Pipe screen;
    pid_t run = StartChild("/bin/sh",
                           {"-c", "ulimit -f 64 && exec \"$0\" \"$1\" \"$2\"", PDXDECL_BINARY,
                            dir / "in.pdf", dir / "out.ptd"},
                           {.WorkDir = "", .Stdout = screen.Write, .Stderr = errors.Write});
    screen.CloseWrite();
    errors.CloseWrite();
    std::string shown = ReadToEnd(screen.Read);
    ChildEnd end = WaitChild(run);
    EXPECT_EQ(end.Signal, 0);
    EXPECT_EQ(end.Status, 101);
    EXPECT_EQ(shown.substr(std::min(shown.rfind("Runtime"), shown.size()), 21),
              "Runtime error 101 at ");
    EXPECT_EQ(ReadToEnd(errors.Read), "pdxdecl: " + (dir / "out.ptd") + ": File too large\n");
    EXPECT_EQ(dir.Read("out.ptd"), hadOld ? OldDeclarations : "");
    EXPECT_EQ(DirectoryNames(dir.Path()).size(), hadOld ? 2u : 1u);
  }
}

// A name of 248 to 255 bytes leaves no room beside it for a longer
// temporary name: the run completes all the same. One byte more is
// refused before a line is read.
TEST(ReplaceLimits, ADeclarationNameAsLongAsANameMayBeIsWritten) {
  const std::string completed = DeclarationsOf(Definitions);
  for (std::size_t length : {248u, 251u, 255u, 256u}) {
    for (bool hadOld : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (hadOld ? " bytes, an old file" : " bytes"));
      SharedScratch dir;
      dir.Write("in.pdf", Definitions);
      const std::string name = std::string(length - 4, 'D') + ".PTD";
      if (hadOld && length <= 255) dir.Write(name, OldDeclarations);
      ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / name});
      if (length > 255) {
        EXPECT_EQ(run.Status, 36);
        EXPECT_EQ(run.Out.find("   1 ~NAME"), std::string::npos);
        EXPECT_EQ(DirectoryNames(dir.Path()), std::vector<std::string>{"in.pdf"});
        continue;
      }
      EXPECT_EQ(run.Status, 0) << run.Out.substr(run.Out.rfind('\n', run.Out.size() - 2));
      EXPECT_EQ(dir.Read(name), completed);
      EXPECT_EQ(DirectoryNames(dir.Path()), (std::vector<std::string>{name, "in.pdf"}));
    }
  }
}

// A file system of root's own, mounted for the test, or an empty path.
std::string Mounted(const SharedScratch& dir, const char* type, const char* options) {
  std::string at = dir.Folder("m");
  if (mount(type, at.c_str(), type, 0, options) != 0) return "";
  chmod(at.c_str(), 0777);
  return at;
}

// A sparse old file on a small file system without a free inode: the new
// text, shorter than the old file but longer than the room left, is copied
// over it only where the room for all of it could be reserved first.
TEST(ReplaceLimits, ASparseOldFileWithoutRoomForTheNewTextStaysAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file system";
  SharedScratch dir;
  std::string mounted = Mounted(dir, "tmpfs", "size=64k,nr_inodes=3");
  if (mounted.empty()) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Case {
    const char* What;
    int Tables;
    int Status;
  };
  for (const Case& c : {Case{"too large", 300, 101}, Case{"fits", 20, 0}}) {
    SCOPED_TRACE(c.What);
    dir.Write("m/old.ptd", OldDeclarations);
    ASSERT_EQ(truncate((dir / "m/old.ptd").c_str(), 4 << 20), 0);
    const std::string sparse = dir.Read("m/old.ptd");
    dir.Write("m/x", "");
    dir.Write("in.pdf", ManyTables(c.Tables));
    ChildRun run = RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", dir / "m/old.ptd"});
    EXPECT_EQ(run.Status, c.Status);
    std::string left = dir.Read("m/old.ptd");
    EXPECT_TRUE(left == (c.Status == 0 ? DeclarationsOf(ManyTables(c.Tables)) : sparse))
        << left.size() << " bytes, starting " << left.substr(0, 40);
    EXPECT_EQ(DirectoryNames(mounted), (std::vector<std::string>{"old.ptd", "x"}));
  }
  umount(mounted.c_str());
}

// The words of QuietRun started by bash ignoring SIGCHLD, which the tool
// then starts with (dash keeps no such trap over exec): a child of the
// tool ends without telling it.
std::vector<std::string> IgnoringChildren(std::vector<std::string> words) {
  words.insert(words.begin(), {"-c", "trap '' CHLD; exec /usr/bin/env \"$@\"", "bash"});
  return words;
}

// A file system that reserves no room (ramfs): the text that would be
// copied over the old file is not, and the old file stays as it was. So
// too where the tool was started with SIGCHLD ignored.
TEST(ReplaceLimits, AReservationRefusedLeavesTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file system";
  for (bool ignoring : {false, true}) {
    SCOPED_TRACE(ignoring ? "started with SIGCHLD ignored" : "started as a shell starts it");
    SharedScratch dir;
    std::string mounted = Mounted(dir, "ramfs", "");
    if (mounted.empty()) GTEST_SKIP() << "no ramfs can be mounted here";
    std::string tmp = dir.Folder("tmp");
    dir.Write("in.pdf", Definitions);
    dir.Write("m/old.ptd", OldDeclarations);
    chmod((dir / "m/old.ptd").c_str(), 0666);
    chmod(mounted.c_str(), 0555);
    Pipe errors;
    std::vector<std::string> words = QuietRun(dir, tmp, dir / "in.pdf", dir / "m/old.ptd");
    pid_t run = StartChild(ignoring ? "/bin/bash" : "/usr/bin/env",
                           ignoring ? IgnoringChildren(words) : words,
                           {.WorkDir = "", .Unprivileged = true, .Stderr = errors.Write});
    errors.CloseWrite();
    std::string said = ReadToEnd(errors.Read);
    EXPECT_EQ(WaitChild(run).Status, 101);
    EXPECT_NE(said.find("Operation not supported"), std::string::npos) << said;
    EXPECT_EQ(dir.Read("m/old.ptd"), OldDeclarations);
    EXPECT_EQ(DirectoryNames(mounted), std::vector<std::string>{"old.ptd"});
    EXPECT_EQ(DirectoryNames(tmp), std::vector<std::string>{});
    umount(mounted.c_str());
  }
}

// A descriptor that tells when process `pid` ends (readable then), or -1.
int EndOf(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Waits until `fd` is readable; false where `other` (-1: none) is first.
bool Readable(int fd, int other = -1) {
  pollfd both[] = {{fd, POLLIN, 0}, {other, POLLIN, 0}};
  while (poll(both, other >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) {
  }
  return (both[0].revents & POLLIN) != 0;
}

// Every read of a file on the file system mounted at `at` waits until the
// test lets it go (fanotify's permission events, root's alone): the first
// read of a copy's new text shows the copy started and keeps it there.
// Only files opened after it began are held.
struct HeldReads {
  explicit HeldReads(const std::string& at) {
    Events = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (Events >= 0 && fanotify_mark(Events, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_ACCESS_PERM,
                                     AT_FDCWD, at.c_str()) != 0) {
      LetGo();
    }
  }
  ~HeldReads() { LetGo(); }
  // The process whose read waits now; -1 where the process `run` ends first.
  pid_t NextReader(pid_t run) {
    int ended = EndOf(run);
    fanotify_event_metadata event{};
    bool read = Readable(Events, ended) && ::read(Events, &event, sizeof(event)) > 0;
    close(ended);
    if (!read) return -1;
    if (event.fd >= 0) Files.push_back(event.fd);
    return event.pid;
  }
  // The reads held go on, and no more are held.
  void LetGo() {
    if (Events >= 0) close(Events);
    Events = -1;
    for (int fd : Files) close(fd);
    Files.clear();
  }
  int Events = -1;
  std::vector<int> Files;
};

// SIGKILL, which no process can hold off, lands while a run copies its
// text over the old file: the copy goes on to its end, and the file holds
// the whole new text, with nothing left beside it. The new text lies on a
// file system of the test's own, which holds the copy's first read of it
// until the kill has landed; the old file is shorter than the new text (a
// longer end is reserved first) or longer (cut at the end).
TEST(ReplaceKill, SigkillInTheMiddleOfACopyLeavesTheWholeNewText) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file system and holds its reads";
  struct Case {
    const char* What;
    bool Sticky;  // a sticky folder holding another user's file: the rename is refused
    std::size_t OldSize;
  };
  const std::string definition = ManyTables(300);
  const std::string completed = DeclarationsOf(definition);
  for (const Case& c : {Case{"a read-only folder", false, 0}, Case{"a sticky folder", true, 0},
                        Case{"a longer old file", false, completed.size() + 70000}}) {
    SCOPED_TRACE(c.What);
    SharedScratch dir;
    std::string mounted = Mounted(dir, "tmpfs", "size=16m");
    if (mounted.empty()) GTEST_SKIP() << "no tmpfs can be mounted here";
    dir.Write("in.pdf", definition);
    // In the sticky folder (the mount) the new text is written beside the
    // old file; the read-only folder's text waits in TMPDIR, the mount.
    std::string folder = c.Sticky ? "m" : "r";
    std::string file = folder + "/old.ptd";
    if (!c.Sticky) dir.Folder(folder);
    std::string old = std::string(OldDeclarations) + std::string(c.OldSize, 'o');
    dir.Write(file, old);
    chmod((dir / file).c_str(), 0666);
    if (c.Sticky) {
      ASSERT_EQ(chown((dir / file).c_str(), 12345, 12345), 0);
    }
    chmod((dir / folder).c_str(), c.Sticky ? 01777 : 0555);
    HeldReads reads(mounted);
    ASSERT_GE(reads.Events, 0) << "no fanotify here";
    pid_t run = StartChild(
        "/usr/bin/env",
        QuietRun(dir, c.Sticky ? dir.Folder("tmp") : mounted, dir / "in.pdf", dir / file),
        {.WorkDir = "", .Unprivileged = true});
    pid_t copier = reads.NextReader(run);
    ASSERT_GT(copier, 0) << "the run ended without copying";
    int copied = EndOf(copier);
    kill(run, SIGKILL);
    reads.LetGo();
    EXPECT_EQ(WaitChild(run).Signal, SIGKILL);
    Readable(copied);
    close(copied);
    std::string left = dir.Read(file);
    EXPECT_TRUE(left == completed)
        << left.size() << " bytes of " << completed.size() << ", starting " << left.substr(0, 40);
    chmod((dir / folder).c_str(), 0777);
    EXPECT_EQ(DirectoryNames(dir / folder), std::vector<std::string>{"old.ptd"});
    EXPECT_EQ(DirectoryNames(mounted),
              c.Sticky ? std::vector<std::string>{"old.ptd"} : std::vector<std::string>{});
    umount(mounted.c_str());
  }
}

}  // namespace
