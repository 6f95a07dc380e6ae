// An I/O failure at every single file operation of a run, one at a time and
// of every kind: each run must end with the runtime error line of the right
// number, exit with that number, write nothing after it, close every file
// and leave the previous declaration file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_file_system.h"
#include "support/runtime_error_line.h"
#include "support/tool_run.h"

namespace {

constexpr const char* OldDeclarations = "{ the declarations of the run before }\n";
constexpr int SystemError = 13;

// Enough tables that the declaration file is written in several blocks, and
// every kind of turn: generated tables, diagnostics, flushes, an unknown command.
std::string SweepDefinition() {
  std::string text = "* tables for the fault sweep\r\n";
  for (int t = 0; t < 120; ++t) {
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

MemoryFileSystem SweepDisk() {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = SweepDefinition();
  disk.Files[DeclarationName] = OldDeclarations;
  disk.ReadChunk = 331;
  disk.FailError = SystemError;
  return disk;
}

struct Expected {
  int Number;
  std::vector<IoSite> Sites;
};

// The report a failure of the `at`-th operation of `kind` must give. The
// run closes the definition file before the declaration file.
Expected ExpectedReport(FileOp kind, int at) {
  switch (kind) {
    case FileOp::Open:
      return {SystemError, {IoSite::OpenDefinition, IoSite::CreateDeclaration}};
    case FileOp::Read:
      return {ReadFault, {IoSite::ReadLine, IoSite::EndOfFileTest}};
    case FileOp::Write:
      return {WriteFault, {IoSite::WriteLine}};
    case FileOp::Flush:
      return {WriteFault, {IoSite::CloseDeclaration}};
    case FileOp::Close:
      if (at == 1) return {SystemError, {IoSite::CloseDefinition}};
      return {WriteFault, {IoSite::CloseDeclaration}};
  }
  return {0, {}};
}

const char* KindName(FileOp kind) {
  static const char* const Names[] = {"open", "read", "write", "flush", "close"};
  return Names[static_cast<int>(kind)];
}

TEST(FaultSweep, EveryOperationOfEveryKindFailsCleanly) {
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
    for (int at = 1; at <= operations; ++at) {
      SCOPED_TRACE(std::string("failing ") + KindName(kind) + " " + std::to_string(at));
      MemoryFileSystem disk = SweepDisk();
      disk.FailKind = kind;
      disk.FailAt = at;
      ToolRun run = RunOnDisk(disk);
      Expected expected = ExpectedReport(kind, at);

      EXPECT_EQ(run.Status, expected.Number);
      EXPECT_EQ(RuntimeErrorFault(run.Screen, expected.Number, expected.Sites), "");
      // Up to the failure the run did what the completed run did.
      std::string before =
          run.Screen.substr(0, run.Screen.size() - LastLine(run.Screen).size() - 1);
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
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Screen), "");
  EXPECT_NE(run.Screen.find("Paradox Table(s) Generation Completed"), std::string::npos);
  EXPECT_EQ(disk.Committed, 1);
  EXPECT_NE(disk.Files[DeclarationName], OldDeclarations);
}

}  // namespace
