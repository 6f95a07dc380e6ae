// SPDX-License-Identifier: MIT
// The built tool in a build script: with -q nothing on standard output and
// exactly the fault lines on standard error; with --strict the status tells a
// run that skipped a table or warned about a key from a clean one; an I/O
// failure is one line with the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

constexpr const char* Clean =
    "~NAME CUST Customers\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n";
// A skipped table between two good ones, and a key name that matches nothing.
constexpr const char* Faulty =
    "~NAME CUST Customers\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n"
    "~NAME ORDERS Orders\r\n~FIELDS\r\nORDERNO N\r\nNOTE A\r\n~END\r\n"
    "~NAME ITEMS Items\r\n~INDEX itemno part\r\n~FIELDS\r\nITEMNO N\r\n~END\r\n";
constexpr const char* KeyWarningOnly =
    "~NAME CUST Customers\r\n~INDEX custnum\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n";

TEST(QuietRun, WritesExactlyTheFaultLinesOnStandardErrorAndNothingElse) {
  RunDirectory work;
  work.Write("shop.pdf", Faulty);
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"-q", "shop.pdf", "shop.ptd"}, work.Path());
  EXPECT_EQ(run.Err,
            "shop.pdf:9: error: Processing Field NOTE: Invalid type code: A takes a length of 1 "
            "to 255 (table ORDERS skipped)\n"
            "shop.pdf:12: warning: Requested Index Field 'part' NOT Found in Field Name List\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Status, 0);
  // The declaration file is the same as without -q.
  RunDirectory loud;
  loud.Write("shop.pdf", Faulty);
  ASSERT_EQ(RunProcess(PDXDECL_BINARY, {"shop.pdf", "shop.ptd"}, loud.Path()).Status, 0);
  EXPECT_EQ(work.Read("shop.ptd"), loud.Read("shop.ptd"));
  EXPECT_NE(work.Read("shop.ptd").find("ITEMSTblPkCntC   = 1"), std::string::npos);
}

TEST(QuietRun, NamesTheDefinitionAsItWasGiven) {
  RunDirectory work;
  work.Write("shop.pdf", Faulty);
  ProcessRun run =
      RunProcess(PDXDECL_BINARY, {"-q", work.Path() + "/./shop.pdf", "out"}, work.Path());
  EXPECT_EQ(run.Err.rfind(work.Path() + "/./shop.pdf:9: error: ", 0), 0u) << run.Err;
  EXPECT_TRUE(work.Exists("out.ptd"));
}

struct StrictCase {
  const char* What;
  const char* Definition;
  std::vector<std::string> Options;
  int Status;
};

TEST(StrictRun, TellsASkippedTableOrAKeyWarningFromACleanRun) {
  const StrictCase cases[] = {
      {"a skipped table", Faulty, {"--strict"}, 1},
      {"a skipped table, quiet", Faulty, {"-q", "--strict"}, 1},
      {"a key warning", KeyWarningOnly, {"--strict"}, 1},
      {"a key warning, quiet", KeyWarningOnly, {"--quiet", "--strict"}, 1},
      {"a clean file", Clean, {"--strict"}, 0},
      {"a clean file, quiet", Clean, {"-q", "--strict"}, 0},
      {"a skipped table without --strict", Faulty, {}, 0},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.What);
    RunDirectory work;
    work.Write("defs.pdf", c.Definition);
    std::vector<std::string> args = c.Options;
    args.insert(args.end(), {"defs.pdf", "defs.ptd"});
    ProcessRun run = RunProcess(PDXDECL_BINARY, args, work.Path());
    EXPECT_EQ(run.Status, c.Status);
    // Everything else is as without it: the declarations are written.
    EXPECT_NE(work.Read("defs.ptd").find("CUSTTblFldCntC"), std::string::npos);
  }
}

TEST(QuietRun, AsksForNothingSoAMissingNameIsAUsageError) {
  RunDirectory work;
  work.Write("defs.pdf", Clean);
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"-q", "defs.pdf"}, work.Path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "pdxdecl: --quiet needs the declaration file name too; try 'pdxdecl --help'\n");
  EXPECT_FALSE(work.Exists("defs.ptd"));
}

struct FailureCase {
  const char* What;
  std::vector<std::string> Args;
  std::string Err;
  int Status;
};

// The runtime error line keeps its place of the check, which is only looked at
// for its form here.
std::string WithoutPlace(std::string line) {
  std::size_t at = line.find(" at ");
  if (at != std::string::npos && line.size() > at + 13) line.replace(at + 4, 9, "SSSS:OOOO");
  return line;
}

TEST(QuietRun, GivesAnIoFailureAsOneLineWithTheSystemsReason) {
  RunDirectory work;
  work.Write("defs.pdf", Clean);
  mkdir((work.Path() + "/dir.pdf").c_str(), 0777);
  const FailureCase cases[] = {
      {"a missing definition",
       {"-q", "none.pdf", "out.ptd"},
       "pdxdecl: none.pdf: No such file or directory (Runtime error 002 at SSSS:OOOO.)\n",
       2},
      {"a directory as definition",
       {"-q", "dir.pdf", "out.ptd"},
       "pdxdecl: dir.pdf: Is a directory (Runtime error 021 at SSSS:OOOO.)\n",
       21},
      {"a declaration file that cannot be written",
       {"-q", "defs.pdf", "/dev/full."},
       // Named as it was opened: a last full stop is an empty extension.
       "pdxdecl: /dev/full: No space left on device (Runtime error 101 at SSSS:OOOO.)\n",
       101},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.What);
    ProcessRun run = RunProcess(PDXDECL_BINARY, c.Args, work.Path());
    EXPECT_EQ(WithoutPlace(run.Err), c.Err);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Status, c.Status);
  }
}

TEST(QuietRun, GivesPermissionDeniedInWords) {
  RunDirectory work;
  work.Write("defs.pdf", Clean);
  // The unprivileged user reads the definition but cannot write in `locked`.
  chmod(work.Path().c_str(), 0755);
  chmod((work.Path() + "/defs.pdf").c_str(), 0644);
  mkdir((work.Path() + "/locked").c_str(), 0555);
  Pipe errors;
  pid_t child = StartChild(PDXDECL_BINARY, {"-q", "defs.pdf", "locked/out.ptd"},
                           {.WorkDir = work.Path(), .Unprivileged = true, .Stderr = errors.Write});
  errors.CloseWrite();
  std::string err = ReadToEnd(errors.Read);
  ChildEnd end = WaitChild(child);
  EXPECT_EQ(WithoutPlace(err),
            "pdxdecl: locked/out.ptd: Permission denied (Runtime error 013 at SSSS:OOOO.)\n");
  EXPECT_EQ(end.Status, 13);
}

}  // namespace
