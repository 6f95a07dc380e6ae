// SPDX-License-Identifier: MIT
// The POSIX file seam's answers that save a call: a file asked about from
// its rights, a file opened for its start that is looked at only when a
// read gets nothing, a regular file's end known without a read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/process_run.h"
#include "system/file_system.h"

namespace {

TEST(PosixFiles, MayOpenAnswersAsTheFilesRightsAllow) {
  ScratchDir dir;
  dir.Write("file", "text");
  FileSystem& disk = PlatformFileSystem();
  const std::string file = dir.Path() + "/file";
  EXPECT_TRUE(disk.MayOpen(file, false));
  EXPECT_TRUE(disk.MayOpen(file, true));
  EXPECT_FALSE(disk.MayOpen(dir.Path() + "/none", false));
  chmod(file.c_str(), 0444);
  // Root writes every file.
  if (geteuid() != 0) {
    EXPECT_FALSE(disk.MayOpen(file, true));
  }
  EXPECT_TRUE(disk.MayOpen(file, false));
}

// What ReadTableFile reads of a file opened for its start: all of a
// regular file and then its end, nothing of an empty one, and a directory
// refused with the reason an open gives.
TEST(PosixFiles, AFileOpenedForItsStartIsReadAsAnyOther) {
  ScratchDir dir;
  dir.Write("full", "0123456789");
  dir.Write("empty", "");
  mkdir((dir.Path() + "/folder").c_str(), 0755);
  FileSystem& disk = PlatformFileSystem();
  struct Case {
    const char* Name;
    int Error;
    std::string Text;
  } cases[] = {{"full", 0, "0123456789"}, {"empty", 0, ""}, {"folder", EISDIR, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (bool start : {true, false}) {
      FileHandle handle = -1;
      std::string name = dir.Path() + "/" + c.Name;
      int opened = start ? disk.OpenStart(name, handle) : disk.OpenRead(name, handle);
      if (opened != 0) {
        EXPECT_FALSE(start);
        EXPECT_EQ(opened, c.Error);
        continue;
      }
      std::string text;
      int error = 0;
      for (;;) {
        char block[4];
        std::size_t got = 0;
        error = disk.Read(handle, block, sizeof(block), got);
        if (error != 0 || got == 0) break;
        text.append(block, got);
      }
      EXPECT_EQ(error, c.Error);
      EXPECT_EQ(text, c.Text);
      EXPECT_EQ(disk.CloseRead(handle), 0);
    }
  }
}

// A regular file that grows after it was opened is read to its new end
// while reads come back full; once one comes back short at or past its old
// size, it has ended.
TEST(PosixFiles, ARegularFileEndsAtTheFirstShortReadPastItsSize) {
  ScratchDir dir;
  dir.Write("file", "abcd");
  FileSystem& disk = PlatformFileSystem();
  FileHandle handle = -1;
  ASSERT_EQ(disk.OpenRead(dir.Path() + "/file", handle), 0);
  dir.Write("file", "abcdefgh");  // rewritten in place: the same file, longer
  char block[8];
  std::size_t got = 0;
  ASSERT_EQ(disk.Read(handle, block, 6, got), 0);
  EXPECT_EQ(got, 6u);
  ASSERT_EQ(disk.Read(handle, block, 6, got), 0);
  EXPECT_EQ(got, 2u);
  dir.Write("file", "abcdefghij");
  ASSERT_EQ(disk.Read(handle, block, 6, got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(disk.CloseRead(handle), 0);
}

}  // namespace
