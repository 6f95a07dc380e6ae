// SPDX-License-Identifier: MIT
// The file seam on Windows, on the real file system (under wine in CI): the
// declaration file replaced at once or not at all, and the error numbers of
// the POSIX build.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "system/file_system.h"
#include "system/signals.h"

namespace {

namespace fs = std::filesystem;

class WindowsFiles : public testing::Test {
 protected:
  // A folder of the test's own, new under the temporary folder: one that is
  // there already is someone else's and is left alone.
  void SetUp() override {
    fs::path temp = fs::temp_directory_path();
    std::string stem = "pdxdecl-" + std::to_string(GetCurrentProcessId()) + "-";
    for (unsigned attempt = 0; attempt < 100 && Dir.empty(); ++attempt) {
      fs::path candidate =
          temp / (stem + std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
      std::error_code error;
      if (fs::create_directory(candidate, error)) Dir = candidate;
    }
    ASSERT_FALSE(Dir.empty()) << "no folder of the test's own in " << temp;
  }
  void TearDown() override {
    if (Dir.empty()) return;
    std::error_code ignored;
    fs::permissions(Dir / "locked.ptd", fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(Dir, ignored);
  }
  std::string Name(const std::string& leaf) const { return (Dir / leaf).string(); }
  void Put(const std::string& leaf, const std::string& text) const {
    std::ofstream(Dir / leaf, std::ios::binary) << text;
  }
  std::string Text(const std::string& leaf) const {
    std::ifstream in(Dir / leaf, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The error of creating `leaf`; a declaration file that could be created
  // is given up again.
  int CreateError(const std::string& leaf) {
    FileHandle handle;
    int error = Disk.Create(Name(leaf), -1, handle);
    if (error == 0) Disk.Abandon(handle);
    return error;
  }
  // Makes `leaf` read-only; false where the system lets it be written all
  // the same (wine run by root, as the ACLs let an administrator).
  bool MakeReadOnly(const std::string& leaf) {
    Put(leaf, "old");
    fs::permissions(Dir / leaf, fs::perms::owner_write, fs::perm_options::remove);
    std::wstring name = (Dir / leaf).wstring();
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    CloseHandle(file);
    return false;
  }
  int Entries() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(Dir)) count += entry.exists() ? 1 : 0;
    return count;
  }

  FileSystem& Disk = PlatformFileSystem();
  fs::path Dir;
};

TEST_F(WindowsFiles, ReplacesTheDeclarationFileOnlyWhenItIsClosed) {
  Put("out.ptd", "old\r\n");
  FileHandle out;
  ASSERT_EQ(Disk.Create(Name("out.ptd"), -1, out), 0);
  ASSERT_EQ(Disk.Write(out, "new\r\n", 5), 0);
  // Meanwhile the old file is there as it was, and the new one has no name
  // that anyone could open.
  EXPECT_EQ(Text("out.ptd"), "old\r\n");
  ASSERT_EQ(Disk.CloseWrite(out), 0);
  EXPECT_EQ(Text("out.ptd"), "new\r\n");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WindowsFiles, AGivenUpDeclarationFileLeavesTheOldOneAndNoTemporaryFile) {
  Put("out.ptd", "old\r\n");
  FileHandle out;
  ASSERT_EQ(Disk.Create(Name("out.ptd"), -1, out), 0);
  ASSERT_EQ(Disk.Write(out, "half", 4), 0);
  Disk.Abandon(out);
  EXPECT_EQ(Text("out.ptd"), "old\r\n");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WindowsFiles, ANewDeclarationFileAppearsOnlyWhenItIsClosed) {
  FileHandle out;
  ASSERT_EQ(Disk.Create(Name("new.ptd"), -1, out), 0);
  ASSERT_EQ(Disk.Write(out, "text\r\n", 6), 0);
  EXPECT_FALSE(Disk.Exists(Name("new.ptd")));
  ASSERT_EQ(Disk.CloseWrite(out), 0);
  EXPECT_EQ(Text("new.ptd"), "text\r\n");
  EXPECT_EQ(Entries(), 1);
}

// A program that holds the old file open without letting it be replaced (a
// viewer, an editor) refuses the rename: the complete new text is copied
// over the old file instead, and nothing is left beside it. A run given up
// before then leaves the old text.
TEST_F(WindowsFiles, AnOldFileHeldOpenAgainstReplacingGetsTheNewTextCopiedOverIt) {
  Put("held.ptd", "the old declarations, longer than the new\r\n");
  std::wstring name = (Dir / "held.ptd").wstring();
  HANDLE viewer = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  FileHandle out;
  ASSERT_EQ(Disk.Create(Name("held.ptd"), -1, out), 0);
  ASSERT_EQ(Disk.Write(out, "half", 4), 0);
  Disk.Abandon(out);
  EXPECT_EQ(Text("held.ptd"), "the old declarations, longer than the new\r\n");
  for (const std::string& text : {std::string("new\r\n"), std::string(200000, 'x')}) {
    ASSERT_EQ(Disk.Create(Name("held.ptd"), -1, out), 0);
    ASSERT_EQ(Disk.Write(out, text.data(), text.size()), 0);
    EXPECT_EQ(Disk.CloseWrite(out), 0);
    std::string found = Text("held.ptd");
    EXPECT_TRUE(found == text) << found.size() << " bytes, not the " << text.size() << " written";
    EXPECT_EQ(Entries(), 1);
  }
  CloseHandle(viewer);
}

TEST_F(WindowsFiles, ReadsWhatWasWritten) {
  Put("in.pdf", "~NAME A\r\n");
  FileHandle in;
  ASSERT_EQ(Disk.OpenRead(Name("IN.PDF"), in), 0);  // letter case does not matter
  char buffer[64];
  std::size_t got = 0;
  ASSERT_EQ(Disk.Read(in, buffer, sizeof(buffer), got), 0);
  EXPECT_EQ(std::string(buffer, got), "~NAME A\r\n");
  ASSERT_EQ(Disk.Read(in, buffer, sizeof(buffer), got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(Disk.CloseRead(in), 0);
}

TEST_F(WindowsFiles, GivesTheErrorNumbersOfThePosixBuild) {
  fs::create_directories(Dir / "sub.pdf");
  FileHandle handle;
  EXPECT_EQ(Disk.OpenRead(Name("none.pdf"), handle), 2);
  EXPECT_EQ(Disk.OpenRead(Name("nodir\\none.pdf"), handle), 2);
  EXPECT_EQ(Disk.OpenRead(Name("sub.pdf"), handle), 21);
  EXPECT_EQ(CreateError("nodir\\out.ptd"), 2);
  EXPECT_EQ(CreateError("sub.pdf"), 21);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WindowsFiles, RefusesAReadOnlyDeclarationFileWithAccessDenied) {
  if (!MakeReadOnly("locked.ptd")) GTEST_SKIP() << "read-only files are writable here";
  EXPECT_EQ(CreateError("locked.ptd"), 13);
  EXPECT_EQ(Text("locked.ptd"), "old");
  EXPECT_TRUE(Disk.CanOpen(Name("LOCKED.PTD"), false));
  EXPECT_FALSE(Disk.CanOpen(Name("locked.ptd"), true));
}

TEST_F(WindowsFiles, RefusesToCreateTheFileBeingRead) {
  Put("same.pdf", "~EOF\r\n");
  FileHandle in, out;
  ASSERT_EQ(Disk.OpenRead(Name("same.pdf"), in), 0);
  EXPECT_EQ(Disk.Create(Name("SAME.PDF"), in, out), DefinitionFileNamed);
  Disk.CloseRead(in);
  EXPECT_EQ(Text("same.pdf"), "~EOF\r\n");
}

TEST_F(WindowsFiles, TestsFilesForReadingAndWriting) {
  Put("here.pdf", "");
  fs::create_directories(Dir / "sub");
  EXPECT_TRUE(Disk.CanOpen(Name("HERE.PDF"), false));
  EXPECT_TRUE(Disk.CanOpen(Name("here.pdf"), true));
  EXPECT_FALSE(Disk.CanOpen(Name("sub"), false));
  EXPECT_FALSE(Disk.CanOpen(Name("none"), false));
  EXPECT_TRUE(Disk.Exists(Name("sub")));
  EXPECT_FALSE(Disk.Exists(Name("none")));
}

// The devices of every folder are refused as access denied before anything
// is written; NUL takes the declarations and keeps nothing; names that only
// look like devices are files.
// A table file the tool finds is read only when it is a file on disk: a
// device of the same name is refused before a byte of it is read.
TEST_F(WindowsFiles, OpensOnlyAFileOnDiskAsATableFileFound) {
  Put("cust.db", "table");
  FileHandle in;
  ASSERT_EQ(Disk.OpenRegularFile(Name("CUST.DB"), in), 0);
  EXPECT_EQ(Disk.CloseRead(in), 0);
  EXPECT_EQ(Disk.OpenRegularFile(Name("NUL"), in), NotRegularFile);
  EXPECT_EQ(Disk.OpenRegularFile("NUL", in), NotRegularFile);
  EXPECT_EQ(ErrorReason(NotRegularFile), "not a regular file");
}

TEST_F(WindowsFiles, RefusesDevicesButNulAsTheDeclarationFile) {
  for (const char* device : {"CON", "con.ptd", "PRN.PTD", "Aux", "COM1", "lpt9.txt", "CON .ptd",
                             "CONOUT$", "sub\\AUX.PTD"}) {
    EXPECT_EQ(CreateError(device), 13) << device;
  }
  FileHandle out;
  ASSERT_EQ(Disk.Create(Name("NUL"), -1, out), 0);
  EXPECT_EQ(Disk.Write(out, "text\r\n", 6), 0);
  EXPECT_EQ(Disk.CloseWrite(out), 0);
  EXPECT_EQ(Entries(), 0);
  for (const char* file : {"CONSOLE.ptd", "COM10.ptd", "COM0.ptd", "conx"}) {
    ASSERT_EQ(Disk.Create(Name(file), -1, out), 0) << file;
    EXPECT_EQ(Disk.CloseWrite(out), 0) << file;
    EXPECT_TRUE(Disk.Exists(Name(file))) << file;
  }
}

TEST_F(WindowsFiles, NamesCarryDriveLetters) {
  EXPECT_TRUE(Disk.HasDrives());
  std::string current = Disk.CurrentDirectory();
  ASSERT_GE(current.size(), 3u);
  EXPECT_EQ(current.substr(1, 2), ":\\");
  std::vector<std::string> names{"x"};
  EXPECT_FALSE(Disk.ListDirectory("", names));
  EXPECT_TRUE(names.empty());
  // The current directory of another drive is kept in its "=D:" entry.
  SetEnvironmentVariableW(L"=Q:", L"Q:\\DATA");
  EXPECT_EQ(Disk.DriveDirectory('Q'), "Q:\\DATA");
  SetEnvironmentVariableW(L"=Q:", nullptr);
  EXPECT_EQ(Disk.DriveDirectory('Q'), "");
}

// Told of the wait for another run: an event the test waits for, and, when
// asked, Ctrl-C at once.
struct WaitSeen : ReplaceWaitNotice {
  HANDLE Seen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool Break = false;
  int Times = 0;
  ~WaitSeen() override { CloseHandle(Seen); }
  void Waiting() override {
    ++Times;
    if (Break) BreakFlag.store(true);
    SetEvent(Seen);
  }
};

// Another run holds the old file while it copies its own text over it: the
// copy of this run waits for it, says so once, and then writes its whole
// text; Ctrl-C ends the wait and leaves the old file. A program that holds
// the old file open against replacing has the text copied over it.
TEST_F(WindowsFiles, ACopyWaitsForAnotherRunReplacingTheSameFile) {
  for (bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "Ctrl-C while it waits" : "the other run ends");
    Put("held.ptd", "old\r\n");
    std::wstring name = (Dir / "held.ptd").wstring();
    HANDLE other =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
    WaitSeen seen;
    seen.Break = stopped;
    Disk.WaitNotice = &seen;
    FileHandle out;
    ASSERT_EQ(Disk.Create(Name("held.ptd"), -1, out), 0);
    ASSERT_EQ(Disk.Write(out, "new text\r\n", 10), 0);
    int closed = -1;
    std::thread closing([&] { closed = Disk.CloseWrite(out); });
    EXPECT_EQ(WaitForSingleObject(seen.Seen, 60000), WAIT_OBJECT_0);
    // Stopped, the run ends while the lock is still held.
    if (stopped) closing.join();
    UnlockFileEx(other, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(other);
    if (!stopped) closing.join();
    Disk.WaitNotice = nullptr;
    BreakFlag.store(false);
    EXPECT_EQ(closed, stopped ? EINTR : 0);
    EXPECT_EQ(seen.Times, 1);
    EXPECT_EQ(Text("held.ptd"), stopped ? "old\r\n" : "new text\r\n");
    EXPECT_EQ(Entries(), 1);
  }
}

}  // namespace
