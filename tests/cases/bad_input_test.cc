// SPDX-License-Identifier: MIT
// Bad input of every kind, end to end through the built tool: garbage,
// enormous lines and files, and file names that cannot be read or written.
// The tool never crashes: it completes the run, or it ends with the one
// "Runtime error NNN at SSSS:OOOO." line last and that number as its status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/process_run.h"
#include "support/run_directory.h"
#include "support/runtime_error_line.h"
#include "system/io_failure.h"

namespace {

namespace fs = std::filesystem;

const std::string Completed = "\nParadox Table(s) Generation Completed\n\n";

ProcessRun RunTool(const RunDirectory& dir, const std::vector<std::string>& args) {
  return RunProcess(PDXDECL_BINARY, args, dir.Path());
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string OneTable(const std::string& name) {
  return "~NAME " + name + " Table " + name + "\n~SAVEALL\n~INDEX Key\n~FIELDS\n" +
         "Key N Key field\nText A 20 Some text\n~END\n";
}

// Bytes of every value but Ctrl-Z (which ends the file), from a fixed seed.
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    unsigned char b = static_cast<unsigned char>(state >> 23);
    c = static_cast<char>(b == 26 ? 0 : b);
  }
  return bytes;
}

// How many lines a definition file holds: CR LF, a lone CR and a lone LF
// each end a line, and the last line needs no line end.
int LineCount(const std::string& text) {
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++lines;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++lines;
  return lines;
}

std::string Echoed(int number) {
  std::string digits = std::to_string(number);
  return "\n" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits + " ";
}

TEST(BadInput, BinaryBytesAreReadAsLinesAndTheRunGoesOn) {
  const std::string garbage = Garbage(1 << 20);
  const std::string definitions = "~NAME Bin\n~FIELDS\n" + garbage + "\n~END\n" + OneTable("After");
  RunDirectory dir;
  dir.Write("bin.pdf", definitions);
  ProcessRun run = RunTool(dir, {"bin.pdf", "bin.ptd"});

  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(EndsWith(run.Out, Completed));
  // Every line was read and echoed, the last one included.
  const int lines = LineCount(definitions);
  EXPECT_NE(run.Out.find(Echoed(lines)), std::string::npos) << lines;
  EXPECT_EQ(run.Out.find(Echoed(lines + 1)), std::string::npos) << lines;
  // The table after the garbage is declared.
  EXPECT_NE(dir.Read("bin.ptd").find("AfterTblFldCntC  = 2"), std::string::npos);
}

TEST(BadInput, HugeLineWithoutLineEndIsCutTo255Characters) {
  RunDirectory dir;
  dir.Write("huge.pdf", std::string(8 << 20, 'x'));
  ProcessRun run = RunTool(dir, {"huge.pdf", "huge.ptd"});

  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(EndsWith(run.Out, "\n   1 " + std::string(255, 'x') + "\n" + Completed));
  EXPECT_EQ(run.Out.find(Echoed(2)), std::string::npos);
  EXPECT_TRUE(dir.Exists("huge.ptd"));
  EXPECT_EQ(dir.Read("huge.ptd"), "");
}

TEST(BadInput, HugeDescriptionIsCutAndTheNextLineReadNormally) {
  RunDirectory dir;
  dir.Write("huge.pdf",
            "~NAME Big " + std::string(4 << 20, 'd') + "\r\n~FIELDS\r\nA N\r\n~END\r\n");
  ProcessRun run = RunTool(dir, {"huge.pdf", "huge.ptd"});

  EXPECT_EQ(run.Status, 0);
  const std::string declarations = dir.Read("huge.ptd");
  // The title fills the banner up to its closing brace.
  EXPECT_EQ(declarations.substr(0, 80),
            "\n{--- Start ------- Paradox Table - " + std::string(42, 'd') + "}\n");
  EXPECT_NE(declarations.find("BigTblFldCntC  = 1"), std::string::npos);
  EXPECT_NE(run.Out.find("\n   4 ~END\n"), std::string::npos);
}

TEST(BadInput, ThousandsOfTablesAreEachDeclared) {
  constexpr int Tables = 5000;
  RunDirectory dir;
  dir.Write("one.pdf", OneTable("T0001"));
  ASSERT_EQ(RunTool(dir, {"one.pdf", "one.ptd"}).Status, 0);
  const std::string first = dir.Read("one.ptd");
  ASSERT_FALSE(first.empty());

  std::string definitions, expected;
  for (int i = 1; i <= Tables; ++i) {
    std::string name = std::to_string(i);
    name = "T" + std::string(4 - name.size(), '0') + name;
    definitions += OneTable(name);
    // Names of the same length give the same block but for the name.
    std::string block = first;
    for (std::size_t at = 0; (at = block.find("T0001", at)) != std::string::npos; at += 5) {
      block.replace(at, 5, name);
    }
    expected += block;
  }
  dir.Write("many.pdf", definitions);
  ProcessRun run = RunTool(dir, {"many.pdf", "many.ptd"});

  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(dir.Read("many.ptd") == expected) << "the declarations differ";
  // Line numbers past 32767 are written in full.
  EXPECT_NE(run.Out.find("\n35000 ~END\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(run.Out, Completed));
}

TEST(BadInput, EmptyFileCompletesWithNoDeclarations) {
  RunDirectory dir;
  dir.Write("empty.pdf", "");
  ProcessRun run = RunTool(dir, {"empty.pdf", "empty.ptd"});

  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(EndsWith(run.Out, "\n   1 \n" + Completed));
  EXPECT_TRUE(dir.Exists("empty.ptd"));
  EXPECT_EQ(dir.Read("empty.ptd"), "");
}

// Standard error when the declaration file named is the definition file:
// the access error's status, with the reason that the user can act on.
std::string SameFile(const std::string& name) {
  return "pdxdecl: " + name + ": it is the definition file; the declarations need another name\n";
}

struct OpenFailure {
  const char* What;
  std::vector<std::string> Args;
  int Status;
  IoSite Site;
  // Standard error: the file as it was opened, and the system's reason.
  std::string Err;
};

TEST(BadInput, FileThatCannotBeOpenedEndsTheRunWithItsErrorNumber) {
  const OpenFailure cases[] = {
      {"missing definition file",
       {"missing.pdf", "out.ptd"},
       2,
       IoSite::OpenDefinition,
       "pdxdecl: missing.pdf: No such file or directory\n"},
      {"directory as definition file",
       {"folder.pdf", "out.ptd"},
       21,
       IoSite::OpenDefinition,
       "pdxdecl: folder.pdf: Is a directory\n"},
      {"declarations in a missing directory",
       {"defs.pdf", "nowhere/out.ptd"},
       2,
       IoSite::CreateDeclaration,
       "pdxdecl: nowhere/out.ptd: No such file or directory\n"},
      {"declarations naming the definitions",
       {"defs.pdf", "defs.pdf"},
       13,
       IoSite::CreateDeclaration,
       SameFile("defs.pdf")},
      {"declarations derived from the definitions' own name",
       {"defs.ptd"},
       13,
       IoSite::CreateDeclaration,
       SameFile("defs.ptd")},
      {"declarations through a symbolic link to the definitions",
       {"defs.pdf", "link.ptd"},
       13,
       IoSite::CreateDeclaration,
       SameFile("link.ptd")},
      {"declarations through a hard link to the definitions",
       {"defs.pdf", "hard.ptd"},
       13,
       IoSite::CreateDeclaration,
       SameFile("hard.ptd")},
  };
  const std::string definitions = OneTable("Keep");
  for (const auto& c : cases) {
    RunDirectory dir;
    dir.Write("defs.pdf", definitions);
    dir.Write("defs.ptd", definitions);
    fs::create_directory(dir.Path() + "/folder.pdf");
    fs::create_symlink("defs.pdf", dir.Path() + "/link.ptd");
    fs::create_hard_link(dir.Path() + "/defs.pdf", dir.Path() + "/hard.ptd");
    const std::vector<std::string> before = DirectoryNames(dir.Path());

    ProcessRun run = RunTool(dir, c.Args);

    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(RuntimeErrorFault(run.Out, c.Status, {c.Site}), "") << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    // Nothing is made, and the definitions are never destroyed.
    EXPECT_EQ(DirectoryNames(dir.Path()), before) << c.What;
    EXPECT_EQ(dir.Read("defs.pdf"), definitions) << c.What;
    EXPECT_EQ(dir.Read("defs.ptd"), definitions) << c.What;
  }
}

struct TablesFailure {
  const char* What;
  std::vector<std::string> Args;
  int Status;
  const char* Err;
};

// A --tables directory that is not there, or is no directory, is told once,
// with the system's reason, before any file is read or written; not as a
// missing table file for each table.
TEST(BadInput, TablesDirectoryThatIsNoDirectoryEndsTheRunBeforeAnyFile) {
  const TablesFailure cases[] = {
      {"missing",
       {"--tables", "nowhere", "defs.pdf", "out.ptd"},
       2,
       "pdxdecl: nowhere: No such file or directory\n"},
      {"missing, quiet",
       {"-q", "--tables=nowhere/", "defs.pdf", "out.ptd"},
       2,
       "pdxdecl: nowhere/: No such file or directory\n"},
      {"a file",
       {"--strict", "--tables", "defs.pdf", "defs.pdf", "out.ptd"},
       20,
       "pdxdecl: defs.pdf: Not a directory\n"},
      {"a file, checking two files",
       {"--check", "--tables", "defs.pdf", "defs.pdf", "defs.pdf"},
       20,
       "pdxdecl: defs.pdf: Not a directory\n"},
      {"beneath a file",
       {"--tables", "defs.pdf/tables", "defs.pdf", "-"},
       20,
       "pdxdecl: defs.pdf/tables: Not a directory\n"},
  };
  const std::string definitions = OneTable("Keep") + OneTable("More");
  for (const auto& c : cases) {
    RunDirectory dir;
    dir.Write("defs.pdf", definitions);

    ProcessRun run = RunTool(dir, c.Args);

    EXPECT_EQ(run.Status, c.Status) << c.What;
    EXPECT_EQ(run.Err, c.Err) << c.What;
    EXPECT_EQ(run.Out, "") << c.What;
    EXPECT_FALSE(dir.Exists("out.ptd")) << c.What;
  }
}

// A directory named in another letter case is the one the table files are
// looked for in, as the run's own files are.
TEST(BadInput, TablesDirectoryInAnotherLetterCaseIsFound) {
  RunDirectory dir;
  dir.Write("defs.pdf", OneTable("Keep"));
  fs::create_directory(dir.Path() + "/Tables");
  ProcessRun run = RunTool(dir, {"-q", "--tables", "TABLES", "defs.pdf", "out.ptd"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "defs.pdf:1: warning: Table Keep: there is no table file 'Tables/Keep.DB'\n");
  EXPECT_TRUE(dir.Exists("out.ptd"));
}

// Root reads and writes everything, so the access rights are tried as an
// unprivileged user; the tool is copied where that user can run it.
class UnwritableOutput : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) {
      for (const char* path : {"/usr/bin/setpriv", "/bin/setpriv"}) {
        if (access(path, X_OK) == 0) Setpriv = path;
      }
      if (Setpriv.empty()) GTEST_SKIP() << "running as root without setpriv";
    }
    fs::copy_file(PDXDECL_BINARY, Dir.Path() + "/pdxdecl");
    Dir.Write("defs.pdf", OneTable("Locked"));
    Dir.Write("old.ptd", "declarations of an earlier run\n");
    chmod((Dir.Path() + "/pdxdecl").c_str(), 0755);
    chmod((Dir.Path() + "/defs.pdf").c_str(), 0644);
    chmod((Dir.Path() + "/old.ptd").c_str(), 0444);
    // Readable, not writable, for whoever runs the tool.
    chmod(Dir.Path().c_str(), 0555);
  }

  void TearDown() override { chmod(Dir.Path().c_str(), 0755); }

  ProcessRun Run(const std::vector<std::string>& args) {
    const std::string tool = Dir.Path() + "/pdxdecl";
    if (Setpriv.empty()) return RunProcess(tool, args, Dir.Path());
    std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", tool};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(Setpriv, all, Dir.Path());
  }

  RunDirectory Dir;
  std::string Setpriv;
};

TEST_F(UnwritableOutput, NewFileInAReadOnlyDirectoryFailsWithAccessDenied) {
  ProcessRun run = Run({"defs.pdf", "new.ptd"});

  EXPECT_EQ(run.Status, 13);
  EXPECT_EQ(RuntimeErrorFault(run.Out, 13, {IoSite::CreateDeclaration}), "");
  EXPECT_FALSE(Dir.Exists("new.ptd"));
}

TEST_F(UnwritableOutput, ReadOnlyFileFailsWithAccessDeniedAndKeepsItsContents) {
  ProcessRun run = Run({"defs.pdf", "old.ptd"});

  EXPECT_EQ(run.Status, 13);
  EXPECT_EQ(RuntimeErrorFault(run.Out, 13, {IoSite::CreateDeclaration}), "");
  EXPECT_EQ(Dir.Read("old.ptd"), "declarations of an earlier run\n");
}

// A directory that may not be searched is told as such, at once.
TEST_F(UnwritableOutput, TablesDirectoryThatCannotBeSearchedEndsTheRunBeforeAnyFile) {
  const std::string shut = Dir.Path() + "/shut";
  chmod(Dir.Path().c_str(), 0755);
  fs::create_directory(shut);
  // Readable and writable, not searchable.
  chmod(shut.c_str(), 0666);
  chmod(Dir.Path().c_str(), 0555);

  ProcessRun run = Run({"--tables", "shut", "defs.pdf", "/dev/null"});
  ProcessRun check = Run({"--check", "--tables", "shut", "defs.pdf", "defs.pdf"});
  chmod(shut.c_str(), 0755);

  EXPECT_EQ(run.Status, 13);
  EXPECT_EQ(run.Err, "pdxdecl: shut: Permission denied\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(check.Status, 13);
  EXPECT_EQ(check.Err, "pdxdecl: shut: Permission denied\n");
}

}  // namespace
