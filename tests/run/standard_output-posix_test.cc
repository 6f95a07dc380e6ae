// SPDX-License-Identifier: MIT
// Standard output that does not take what the tool writes there: the screen
// written to a file or a pipe, --describe's definition, --help. A full disk
// is a failed write like one of the declaration file's: the run still
// writes its declaration file whole, then says so on standard error and
// ends with 101. A reader that went away (`| head`) is no failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/run_directory.h"
#include "support/table_file_bytes.h"

namespace {

// Two tables; the second has a field of an unknown type and is skipped.
const std::string Definition =
    "~NAME CUST Customers\r\n~INDEX CustNo\r\n~FIELDS\r\nCustNo N Number\r\n"
    "Name A 30 Name\r\n~END\r\n~NAME BAD Bad\r\n~FIELDS\r\nX Q\r\n~END\r\n";

const std::string DiskFull = "pdxdecl: standard output: No space left on device\n";

struct OutputRun {
  int Status = -1;
  std::string Err;
};

// Runs the tool in `dir` with standard output on `out`, which the run owns.
OutputRun RunWithOutput(const RunDirectory& dir, const std::vector<std::string>& args, int out) {
  Pipe err;
  ChildOptions options;
  options.WorkDir = dir.Path();
  options.Stdout = out;
  options.Stderr = err.Write;
  pid_t child = StartChild(PDXDECL_BINARY, args, options);
  close(out);
  err.CloseWrite();
  OutputRun run;
  run.Err = ReadToEnd(err.Read);
  ChildEnd end = WaitChild(child);
  run.Status = end.Signal != 0 ? 128 + end.Signal : end.Status;
  return run;
}

// Standard output on a full disk.
int FullDisk() {
  return open("/dev/full", O_WRONLY | O_CLOEXEC);
}

// Standard output on a pipe whose reader has gone before the first write.
int ReaderGone() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

class StandardOutput : public testing::Test {
 protected:
  void SetUp() override {
    Dir.Write("defs.pdf", Definition);
    TableFileLayout layout;
    layout.Fields = {LayoutField("CustNo", TableFieldType::Number, 8)};
    Dir.Write("CUST.DB", TableFileBytes(layout));
    // What the declaration file holds after a run whose screen is taken.
    OutputRun clean = RunWithOutput(Dir, {"defs.pdf", "clean.ptd"}, open("/dev/null", O_WRONLY));
    ASSERT_EQ(clean.Status, 0) << clean.Err;
    Declarations = Dir.Read("clean.ptd");
    ASSERT_NE(Declarations, "");
  }

  RunDirectory Dir;
  std::string Declarations;
};

TEST_F(StandardOutput, AScreenOnAFullDiskIsAFailedWriteAfterTheWholeRun) {
  const std::vector<std::string> runs[] = {{"defs.pdf", "out.ptd"},
                                           {"--strict", "defs.pdf", "out.ptd"},
                                           {"--paradox", "--tables", ".", "defs.pdf", "out.ptd"}};
  for (const auto& args : runs) {
    OutputRun run = RunWithOutput(Dir, args, FullDisk());
    EXPECT_EQ(run.Status, 101) << args[0];
    EXPECT_EQ(run.Err, DiskFull) << args[0];
    EXPECT_EQ(Dir.Read("out.ptd"), Declarations) << args[0];
  }
}

TEST_F(StandardOutput, AnswersOnAFullDiskAreFailedWrites) {
  const std::vector<std::string> answers[] = {{"--describe", "CUST.DB"}, {"--help"}, {"--version"}};
  for (const auto& args : answers) {
    OutputRun run = RunWithOutput(Dir, args, FullDisk());
    EXPECT_EQ(run.Status, 101) << args[0];
    EXPECT_EQ(run.Err, DiskFull) << args[0];
  }
}

// The status is the one the run would have had on any screen.
TEST_F(StandardOutput, AReaderThatWentAwayIsNoFailure) {
  struct Case {
    std::vector<std::string> Args;
    int Status;
  };
  const Case cases[] = {{{"defs.pdf", "out.ptd"}, 0},
                        {{"--strict", "defs.pdf", "out.ptd"}, 1},
                        {{"--describe", "CUST.DB"}, 0},
                        {{"--help"}, 0}};
  for (const Case& c : cases) {
    OutputRun run = RunWithOutput(Dir, c.Args, ReaderGone());
    EXPECT_EQ(run.Status, c.Status) << c.Args[0];
    EXPECT_EQ(run.Err, "") << c.Args[0];
  }
  EXPECT_EQ(Dir.Read("out.ptd"), Declarations);
}

}  // namespace
