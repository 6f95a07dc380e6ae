// SPDX-License-Identifier: MIT
// The built tool as a CI job or an editor runs it on save: --check reads the
// definition files named, writes every fault and rule warning on standard
// error in the quiet run's form and nothing on standard output, writes no
// declaration file, and tells by its status whether all were clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

// Runs the built binary on three small definitions: a clean one, one with key warnings and one
// with a fault that skips its table. The --check cases compare standard error and the status,
// which is 0 for clean files, 1 for faults or warnings and 2 for a missing file or no names. The
// last test feeds the key definition to an ordinary quiet run and expects the same warning lines
// once --paradox is given.
constexpr const char* Clean =
    "~NAME CUST Customers\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n";
constexpr const char* KeyOnField3 =
    "~NAME CUST\r\n~INDEX custno zip date\r\n~FIELDS\r\nCUSTNO N\r\nNAME A 30\r\nDATE D\r\n"
    "~END\r\n";
constexpr const char* Faulty = "~NAME ORDERS Orders\r\n~FIELDS\r\nORDERNO N\r\nNOTE A\r\n~END\r\n";

// The unknown zip does not count as a key, so DATE is the second key after CUSTNO and must be
// field 2, not 3. The order of the two lines matters: the quiet run without --paradox is expected
// to give just the first.
const std::string KeyLines =
    "cust.pdf:2: warning: Requested Index Field 'zip' NOT Found in Field Name List\n"
    "cust.pdf:2: warning: Key DATE of table CUST: it is field 3, but a Paradox primary key is "
    "the table's first fields in order, so this key must be field 2\n";

struct CheckCase {
  const char* What;
  std::vector<std::string> Names;
  int Status;
  std::string Err;
};

TEST(CheckRun, ReportsEveryFileInTurnAndTellsByItsStatus) {
  // A missing file outweighs warnings: cust.pdf alone gives 1, with none.pdf beside it 2.
  const CheckCase cases[] = {
      {"a clean file", {"clean.pdf"}, 0, ""},
      {"a clean file, named without its extension", {"clean"}, 0, ""},
      {"a rule warning", {"cust.pdf"}, 1, KeyLines},
      {"several files, in the order named",
       {"orders.pdf", "clean.pdf", "cust.pdf"},
       1,
       "orders.pdf:4: error: Processing Field NOTE: Invalid type code: A takes a length of 1 to "
       "255 (table ORDERS skipped)\n" +
           KeyLines},
      {"a missing file: its I/O error number, and the others are still checked",
       {"cust.pdf", "none.pdf", "clean.pdf"},
       2,
       KeyLines + "pdxdecl: none.pdf: No such file or directory (Runtime error 002 at "},
      {"a missing file among clean ones",
       {"clean.pdf", "none.pdf"},
       2,
       "pdxdecl: none.pdf: No such file or directory (Runtime error 002 at "},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A new directory for each case, so that the listing at the end shows what this run alone left
    // behind.
    RunDirectory work;
    work.Write("clean.pdf", Clean);
    work.Write("cust.pdf", KeyOnField3);
    work.Write("orders.pdf", Faulty);
    std::vector<std::string> args = {"--check"};
    args.insert(args.end(), c.Names.begin(), c.Names.end());
    ProcessRun run = RunProcess(PDXDECL_BINARY, args, work.Path());
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Out, "");
    // The runtime error line ends in a place the cases leave out, so Err is compared as a
    // beginning. An empty Err would fit any output here; the full comparison below is what proves
    // a clean run silent.
    EXPECT_EQ(run.Err.substr(0, c.Err.size()), c.Err);
    if (c.Status != 2) {
      EXPECT_EQ(run.Err, c.Err);
    }
    // Nothing is written: the directory holds the definitions alone.
    EXPECT_EQ(DirectoryNames(work.Path()),
              (std::vector<std::string>{"clean.pdf", "cust.pdf", "orders.pdf"}));
  }
}

TEST(CheckRun, RefusesACommandLineWithoutNames) {
  RunDirectory work;
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"--check"}, work.Path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "pdxdecl: --check needs one or more definition file names; try 'pdxdecl --help'\n");
}

TEST(ParadoxRun, AddsTheWarningsToAQuietRunAndStrictCountsThem) {
  RunDirectory work;
  work.Write("cust.pdf", KeyOnField3);
  ProcessRun plain = RunProcess(PDXDECL_BINARY, {"-q", "cust.pdf", "plain.ptd"}, work.Path());
  ProcessRun checked =
      RunProcess(PDXDECL_BINARY, {"-q", "--paradox", "cust.pdf", "checked.ptd"}, work.Path());
  // Cuts KeyLines after its first line end, which leaves the zip warning alone.
  EXPECT_EQ(plain.Err, KeyLines.substr(0, KeyLines.find('\n') + 1));
  EXPECT_EQ(checked.Err, KeyLines);
  // The added warnings must not change the declarations, nor, without --strict, the status.
  EXPECT_EQ(work.Read("checked.ptd"), work.Read("plain.ptd"));
  EXPECT_EQ(checked.Status, 0);
  work.Write("clean.pdf", Clean);
  EXPECT_EQ(RunProcess(PDXDECL_BINARY, {"--strict", "--paradox", "cust.pdf", "a.ptd"}, work.Path())
                .Status,
            1);
  // With no warning to count, the two options together must still give 0.
  EXPECT_EQ(RunProcess(PDXDECL_BINARY, {"--strict", "--paradox", "clean.pdf", "b.ptd"}, work.Path())
                .Status,
            0);
}

}  // namespace
