// SPDX-License-Identifier: MIT
// --tables DIR: each table generated compared with DIR/NAME.DB, at the lines
// the reader read them from, told as warnings of the table on the screen and
// in a quiet run, and counted by --strict.
#include "run/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/table_file_bytes.h"
#include "support/tool_run.h"

namespace {

using Type = TableFieldType;

TableFileLayout Customers() {
  TableFileLayout layout;
  layout.Keyed = true;
  layout.KeyFieldCount = 1;
  layout.Fields = {LayoutField("CustNo", Type::Number, 8), LayoutField("Name", Type::Alpha, 30),
                   LayoutField("Since", Type::Date, 4)};
  return layout;
}

// The definition of the table of Customers(), comment and blank lines among
// its fields: line 1 NAME, 3 INDEX, 6 CustNo, 8 Name, 9 Since, 10 END.
const std::string Cust =
    "~NAME CUST Customers\r\n* the key\r\n~INDEX CustNo\r\n~FIELDS\r\n* number\r\n"
    "CustNo N\r\n\r\nName A 30\r\nSince D\r\n~END\r\n";

struct CheckedRun {
  int Status = -1;
  std::string Lines;  // the quiet run's lines
  std::string Raw;    // the screen as written
  std::string Declarations;
};

// Runs on `definition` with --tables `dir` (none when empty), on `disk`.
CheckedRun RunChecked(MemoryFileSystem& disk, const std::string& definition, const std::string& dir,
                      bool strict = true) {
  disk.Files[DefinitionName] = definition;
  RecordingConsole screen;
  StringSink lines;
  CheckedRun run;
  run.Status = RunTool({DefinitionName, DeclarationName}, screen, disk,
                       RunOptions{&lines, nullptr, strict, false, false, dir});
  run.Lines = lines.Text;
  run.Raw = screen.Raw;
  run.Declarations = disk.Files[DeclarationName];
  return run;
}

TEST(TableCheck, ATableAsItsFileHoldsItGivesNothing) {
  MemoryFileSystem disk;
  // Found ignoring letter case, as the run's own files are.
  disk.Files["tables/cust.db"] = TableFileBytes(Customers());
  disk.Files["tables/Cust.Px"] = "";
  CheckedRun run = RunChecked(disk, Cust, "tables");
  EXPECT_EQ(run.Lines, "");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Raw.find("Warning"), std::string::npos) << run.Raw;
}

// Paradox does not open a keyed table without its primary index; an unkeyed
// table has none.
TEST(TableCheck, TellsAKeyedTableWithoutItsPrimaryIndex) {
  MemoryFileSystem disk;
  disk.Files["tables/CUST.DB"] = TableFileBytes(Customers());
  disk.Files["tables/CUST.MB"] = "";
  CheckedRun run = RunChecked(disk, Cust, "tables");
  EXPECT_EQ(run.Lines,
            "defs.pdf:1: warning: Table CUST: CUST.DB is keyed, but its primary index CUST.PX is "
            "not beside it, and Paradox does not open the table without it\n");
  EXPECT_EQ(run.Status, StrictStatus);
  TableFileLayout unkeyed = Customers();
  unkeyed.Keyed = false;
  unkeyed.KeyFieldCount = 0;
  disk.Files["tables/CUST.DB"] = TableFileBytes(unkeyed);
  run = RunChecked(disk, "~NAME CUST\r\n~FIELDS\r\nCustNo N\r\nName A 30\r\nSince D\r\n~END\r\n",
                   "tables");
  EXPECT_EQ(run.Lines, "");
}

// Each difference at the line the reader read it from, in the order of the
// lines, and the declaration file as without --tables.
TEST(TableCheck, TellsEachDifferenceAtTheLineItIsAbout) {
  MemoryFileSystem disk;
  TableFileLayout layout = Customers();
  layout.KeyFieldCount = 2;
  layout.Fields[1].Size = 40;
  layout.Fields.push_back(LayoutField("Notes", Type::Memo, 20));
  disk.Files["tables/CUST.DB"] = TableFileBytes(layout);
  disk.Files["tables/CUST.PX"] = "";
  CheckedRun run = RunChecked(disk, Cust, "tables/");
  EXPECT_EQ(run.Lines,
            "defs.pdf:3: warning: Key of table CUST: field 1 (CustNo) here and fields 1, 2 "
            "(CustNo, Name) in CUST.DB\n"
            "defs.pdf:8: warning: Field Name of table CUST: A 30 here and A 40 in CUST.DB\n"
            "defs.pdf:10: warning: Table CUST: CUST.DB's field 4 'Notes' of type M (memo) is "
            "missing after "
            "the last field, and a definition cannot write its type\n");
  EXPECT_EQ(run.Status, StrictStatus);
  EXPECT_EQ(RunChecked(disk, Cust, "tables", false).Status, 0);

  MemoryFileSystem plain;
  EXPECT_EQ(run.Declarations, RunChecked(plain, Cust, "").Declarations);
}

// On the screen, after the table's block: an empty line, one framed line a
// warning, an empty line.
TEST(TableCheck, ShowsTheWarningsFramedAfterTheTable) {
  MemoryFileSystem disk;
  TableFileLayout layout = Customers();
  layout.Fields[2].Type = Type::Short;
  layout.Fields[2].Size = 2;
  disk.Files["tables/CUST.DB"] = TableFileBytes(layout);
  disk.Files["tables/CUST.PX"] = "";
  std::string raw = RunChecked(disk, Cust + "~EOF\r\n", "tables").Raw;
  EXPECT_NE(
      raw.find(
          "  10 ~END\r\n\n\a** Warning, line 9: Field Since of table CUST: D (date) here and S "
          "(short number) in CUST.DB **\r\n\r\n  11 ~EOF\r\n"),
      std::string::npos)
      << raw;
}

TEST(TableCheck, TellsATableWithoutAFileOrWithOneThatCannotBeRead) {
  MemoryFileSystem disk;
  TableFileLayout index = Customers();
  std::string bytes = TableFileBytes(index);
  bytes[4] = 1;  // a primary index's file type
  disk.Files["tables/CUST.DB"] = bytes;
  std::string definition = "~NAME ORDERS\r\n~FIELDS\r\nNo N\r\n~END\r\n" + Cust;
  CheckedRun run = RunChecked(disk, definition, "tables");
  EXPECT_EQ(
      run.Lines,
      "defs.pdf:1: warning: Table ORDERS: there is no table file 'tables/ORDERS.DB'\n"
      "defs.pdf:5: warning: Table CUST: the table file 'tables/CUST.DB' cannot be read: a primary "
      "index (.PX), not a table\n");
  EXPECT_EQ(run.Status, StrictStatus);
}

// --check compares as a run does, and writes no declaration file.
TEST(TableCheck, ComparesInACheckToo) {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = Cust;
  RecordingConsole screen;
  StringSink lines;
  int status =
      RunTool({DefinitionName}, screen, disk, RunOptions{&lines, nullptr, true, true, true, "t"});
  EXPECT_EQ(lines.Text, "defs.pdf:1: warning: Table CUST: there is no table file 't/CUST.DB'\n");
  EXPECT_EQ(status, StrictStatus);
  EXPECT_EQ(disk.Files.count(DeclarationName), 0u);
}

// Only a table generated is compared: one skipped for a fault is not.
TEST(TableCheck, LeavesATableThatWasSkippedAlone) {
  MemoryFileSystem disk;
  CheckedRun run = RunChecked(disk, "~NAME ORDERS\r\n~FIELDS\r\nNo Q\r\n~END\r\n", "tables");
  EXPECT_EQ(run.Lines,
            "defs.pdf:3: error: Processing Field No: Invalid type code: the type is one of $ D N S "
            "A (table ORDERS skipped)\n");
}

// The directory is listed once to find the files of all the tables in
// another letter case, in one run and in the runs of one --check.
TEST(TableCheck, ListsTheDirectoryOnceForAllTheTables) {
  MemoryFileSystem disk;
  disk.Files["tables/cust.db"] = TableFileBytes(Customers());
  disk.Files["tables/other.db"] = TableFileBytes(Customers());
  std::string definition;
  for (const char* name : {"CUST", "OTHER", "MISSING", "CUST2"}) {
    definition += "~NAME " + std::string(name) + "\r\n~FIELDS\r\nCustNo N\r\n~END\r\n";
  }
  CheckedRun run = RunChecked(disk, definition, "tables");
  EXPECT_NE(run.Lines.find("in cust.db\n"), std::string::npos) << run.Lines;
  EXPECT_NE(run.Lines.find("in other.db\n"), std::string::npos) << run.Lines;
  EXPECT_EQ(std::count(disk.Listed.begin(), disk.Listed.end(), "tables"), 1);

  disk.Listed.clear();
  FolderNames folders;
  StringSink lines;
  RecordingConsole screen;
  RunOptions check{&lines, nullptr, true, true, true, "tables", &folders};
  for (int i = 0; i < 3; ++i) RunTool({DefinitionName}, screen, disk, check);
  EXPECT_NE(lines.Text.find("in other.db\n"), std::string::npos) << lines.Text;
  EXPECT_EQ(std::count(disk.Listed.begin(), disk.Listed.end(), "tables"), 1);
}

TEST(TableCheck, PutsTheTableFileInTheDirectory) {
  EXPECT_EQ(TableFilePath("tables", "CUST", false), "tables/CUST.DB");
  EXPECT_EQ(TableFilePath("/data/", "CUST", false), "/data/CUST.DB");
  EXPECT_EQ(TableFilePath("C:\\DATA", "CUST", true), "C:\\DATA\\CUST.DB");
  EXPECT_EQ(TableFilePath("C:", "CUST", true), "C:CUST.DB");
  EXPECT_EQ(TableFilePath("C:/data/", "CUST", true), "C:/data/CUST.DB");
}

}  // namespace
