// SPDX-License-Identifier: MIT
// An I/O failure at every single file operation of a run, one at a time and
// of every kind: each run must end with the runtime error line of the right
// number, exit with that number, write nothing after it, close every file
// and leave the previous declaration file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/child_process.h"
#include "support/memory_file_system.h"
#include "support/process_run.h"
#include "support/runtime_error_line.h"
#include "support/tool_run.h"

namespace {

// Text that no run generates, so comparing the file with it tells whether the declaration file was
// replaced.
constexpr const char* OldDeclarations = "{ the declarations of the run before }\n";
// The error number the memory disk gives for the operation made to fail; the expected error is
// worked out from the same number.
constexpr int SystemError = 13;

// Enough tables that the declaration file is written in several blocks, and
// every kind of turn: generated tables, diagnostics, flushes, an unknown command.
std::string SweepDefinition() {
  std::string text = "* tables for the fault sweep\r\n";
  // The remainders spread the faults out: tables 3, 10, 17 and so on get a broken field line, and
  // 5, 16, 27 and so on an unknown command. Table 38 is the first with both.
  for (int t = 0; t < 640; ++t) {
    std::string name = "T" + std::to_string(t);
    text += "~NAME " + name + " Table number " + std::to_string(t) + "\r\n~SAVEALL\r\n";
    text += "~INDEX ID CODE\r\n~FIELDS\r\n";
    text += "ID N Key\r\nCODE A 12 Code of the row\r\nWHEN D\r\nPRICE $ Net price\r\n";
    if (t % 7 == 3) text += "BROKEN\r\n";
    if (t % 11 == 5) text += "~BOGUS\r\n";
    text += "~END\r\n";
  }
  return text + "~EOF\r\n";
}

// Each run gets a fresh disk with the same contents. The sweep depends on this: operation number n
// has to be the same operation in the failing run as in the clean one.
MemoryFileSystem SweepDisk() {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = SweepDefinition();
  disk.Files[DeclarationName] = OldDeclarations;
  disk.ReadChunk = 331;
  disk.FailError = SystemError;
  return disk;
}

const char* KindName(FileOp kind) {
  // Indexed by the value of the kind, so the names have to stay in the order of the FileOp
  // enumerators.
  static const char* const Names[] = {"open", "read", "write", "flush", "close"};
  return Names[static_cast<int>(kind)];
}

TEST(FaultSweep, EveryOperationOfEveryKindFailsCleanly) {
  // The clean run comes first because it supplies both the number of operations of each kind to
  // fail and the screen that the failing runs are compared with.
  MemoryFileSystem clean = SweepDisk();
  ToolRun completed = RunOnDisk(clean);
  ASSERT_EQ(completed.Status, 0);
  ASSERT_NE(completed.Declarations, OldDeclarations);

  int swept = 0;
  for (int k = 0; k < FileOpKinds; ++k) {
    auto kind = static_cast<FileOp>(k);
    int operations = clean.Count[k];
    // The fixture must give every kind several chances to fail.
    EXPECT_GE(operations, kind == FileOp::Flush ? 1 : 2) << KindName(kind);
    std::printf("fault sweep in memory: %d %s operations\n", operations, KindName(kind));
    // Operations are numbered from 1, so the last one counted is included.
    for (int at = 1; at <= operations; ++at) {
      SCOPED_TRACE(std::string("failing ") + KindName(kind) + " " + std::to_string(at));
      MemoryFileSystem disk = SweepDisk();
      disk.FailKind = kind;
      disk.FailAt = at;
      ToolRun run = RunOnDisk(disk);
      ExpectedError expected = ErrorOfFailedOperation(kind, at, SystemError);

      EXPECT_EQ(run.Status, expected.Number);
      EXPECT_EQ(RuntimeErrorFault(run.Screen, expected.Number, expected.Sites), "");
      // Up to the failure the run did what the completed run did.
      std::string before =
          run.Screen.substr(0, run.Screen.size() - LastLine(run.Screen).size() - 1);
      // With the error line and the character before it taken off, what is left has to be a
      // beginning of the completed run's screen. It may be shorter, but not different.
      EXPECT_EQ(completed.Screen.compare(0, before.size(), before), 0);
      EXPECT_EQ(disk.Files[DeclarationName], OldDeclarations);
      EXPECT_EQ(disk.Committed, 0);
      EXPECT_FALSE(disk.AnyOpen());
      ++swept;
    }
  }
  std::printf("fault sweep in memory: %d operations failed in turn\n", swept);
}

TEST(FaultSweep, EscStillReplacesTheDeclarationFile) {
  MemoryFileSystem disk = SweepDisk();
  ToolRun run = RunOnDisk(disk, 200);
  // Unlike a failed operation, Esc ends the run normally: status 0, no error line at the end, and
  // the declaration file committed once.
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Screen), "");
  EXPECT_NE(run.Screen.find("Paradox Table(s) Generation Completed"), std::string::npos);
  EXPECT_EQ(disk.Committed, 1);
  EXPECT_NE(disk.Files[DeclarationName], OldDeclarations);
}

// The platform's own file layer with one operation made to fail: the failed
// write has written half its data; the failed close of the declaration file
// is a real failed rename (the target made a directory for that moment),
// which the layer must clean up after itself.
class FailingDisk : public FileSystem {
 public:
  // The numbering starts at 1, so an `at` of 0 makes nothing fail and the object only counts
  // operations.
  FailingDisk(FileOp kind, int at, std::string target)
      : Kind(kind), At(at), Target(std::move(target)) {}

  // OpenRead and Create share the Open count, just as CloseRead and CloseWrite share the Close
  // count, so a position numbers the operations of both files in the order they happen.
  int OpenRead(const std::string& name, FileHandle& handle) override {
    return Fails(FileOp::Open) ? EACCES : Disk.OpenRead(name, handle);
  }
  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    got = 0;
    // Short reads make the definition file take many operations, which gives the sweep more places
    // to fail.
    return Fails(FileOp::Read) ? EIO : Disk.Read(handle, into, size < 997 ? size : 997, got);
  }
  int CloseRead(FileHandle handle) override {
    // The real close comes first even when a failure is to be reported, so that the handle is not
    // left open.
    int error = Disk.CloseRead(handle);
    return Fails(FileOp::Close) ? EIO : error;
  }
  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    return Fails(FileOp::Open) ? EACCES : Disk.Create(name, input, handle);
  }
  int Write(FileHandle handle, const char* data, std::size_t size) override {
    if (!Fails(FileOp::Write)) return Disk.Write(handle, data, size);
    Disk.Write(handle, data, size / 2);
    return ENOSPC;
  }
  int CloseWrite(FileHandle handle) override {
    if (!Fails(FileOp::Close)) return Disk.CloseWrite(handle);
    std::string aside = Target + ".aside";
    // Moving the old file aside and back keeps its inode and mode, which the test checks. The
    // directory has to be removed before the file moves back, because a file cannot be renamed
    // onto a directory.
    rename(Target.c_str(), aside.c_str());
    mkdir(Target.c_str(), 0777);
    int error = Disk.CloseWrite(handle);
    rmdir(Target.c_str());
    rename(aside.c_str(), Target.c_str());
    return error;
  }
  void Abandon(FileHandle handle) override { Disk.Abandon(handle); }
  bool CanOpen(const std::string& name, bool forWriting) override {
    return Disk.CanOpen(name, forWriting);
  }
  std::string CurrentDirectory() override { return Disk.CurrentDirectory(); }
  bool Exists(const std::string& name) override { return Disk.Exists(name); }
  bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    return Disk.ListDirectory(dir, names);
  }

  int Count[FileOpKinds] = {};

 private:
  // Counts on every call, whatever kind is to fail, so each operation has to call it exactly once.
  // The count passes At only once, so at most one operation fails in a run.
  bool Fails(FileOp op) {
    int count = ++Count[static_cast<int>(op)];
    return op == Kind && count == At;
  }

  FileSystem& Disk = PlatformFileSystem();
  FileOp Kind;
  int At;
  std::string Target;
};

struct DiskRun {
  int Status;
  std::string Screen;
};

DiskRun RunOn(FailingDisk& disk, const ScratchDir& dir) {
  StringSink sink;
  int status;
  {
    // The console is destroyed at the end of this block, before the sink's text is read, so
    // anything it writes on its way out is included.
    PlainConsole screen(sink);
    status = RunTool({dir.Path() + "/defs.pdf", dir.Path() + "/decls.ptd"}, screen, disk);
  }
  return {status, sink.Text};
}

ino_t InodeOf(const std::string& path) {
  struct stat info;
  // Gives 0 when the file cannot be examined, so a file that has vanished shows up as a changed
  // inode.
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FaultSweep, OnDiskTheOldDeclarationFileStaysAndNothingIsLeftBehind) {
  ScratchDir dir;
  const std::string target = dir.Path() + "/decls.ptd";
  dir.Write("defs.pdf", SweepDefinition());
  FailingDisk clean(FileOp::Open, 0, target);
  ASSERT_EQ(RunOn(clean, dir).Status, 0);
  ASSERT_NE(dir.Read("decls.ptd"), OldDeclarations);

  int swept = 0;
  // Flush is left out because this file layer has no such operation to fail.
  for (FileOp kind : {FileOp::Open, FileOp::Read, FileOp::Write, FileOp::Close}) {
    int operations = clean.Count[static_cast<int>(kind)];
    EXPECT_GE(operations, 2) << KindName(kind);
    std::printf("fault sweep on disk: %d %s operations\n", operations, KindName(kind));
    for (int at = 1; at <= operations; ++at) {
      SCOPED_TRACE(std::string("failing ") + KindName(kind) + " " + std::to_string(at));
      // Starts each round from a new file with an unusual mode. A run that replaced the file by
      // one of its own, even with the same text, would show in the inode or the mode.
      unlink(target.c_str());
      dir.Write("decls.ptd", OldDeclarations);
      chmod(target.c_str(), 0604);
      ino_t inode = InodeOf(target);
      FailingDisk disk(kind, at, target);
      DiskRun run = RunOn(disk, dir);
      // A failed open keeps its system error number, while failed reads and writes turn into the
      // tool's own codes. The first close is that of the definition file and passes EIO on; a
      // later one is that of the declaration file and counts as a write fault.
      int number = kind == FileOp::Open    ? EACCES
                   : kind == FileOp::Read  ? ReadFault
                   : kind == FileOp::Write ? WriteFault
                   : at == 1               ? EIO
                                           : WriteFault;
      EXPECT_EQ(run.Status, number);
      EXPECT_EQ(LastLine(run.Screen).substr(0, 17), RuntimeErrorText(number));
      EXPECT_EQ(dir.Read("decls.ptd"), OldDeclarations);
      EXPECT_EQ(InodeOf(target), inode);
      struct stat info;
      EXPECT_EQ(stat(target.c_str(), &info) == 0 ? info.st_mode & 0777 : 0, 0604u);
      // The exact list also catches a leftover temporary file, or the .aside file of the failed
      // close.
      EXPECT_EQ(DirectoryNames(dir.Path()), (std::vector<std::string>{"decls.ptd", "defs.pdf"}));
      ++swept;
    }
  }
  std::printf("fault sweep on disk: %d operations failed in turn\n", swept);
}

}  // namespace
