// SPDX-License-Identifier: MIT
// The built tool on the names a shell user gives: "-" for the standard
// streams, devices and process substitution used as given, a directory
// refused as the declaration file, names with characters outside the set
// completed all the same, and every message naming the file as it was opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

constexpr const char* Clean =
    "~NAME CUST Customers\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n";
// The field at line 3 has a bad type: the table is skipped.
constexpr const char* Bad = "~NAME BAD Bad\r\n~FIELDS\r\nX Q\r\n~END\r\n";

// Runs `command` with bash in `dir`, "pdxdecl" standing for the built tool.
ProcessRun Shell(const RunDirectory& dir, const std::string& command) {
  return RunProcess("/bin/bash", {"-c", "pdxdecl() { '" PDXDECL_BINARY "' \"$@\"; }; " + command},
                    dir.Path());
}

// The runtime error line without its place of the check.
std::string WithoutPlace(std::string text) {
  for (std::size_t at = 0; (at = text.find(" at ", at)) != std::string::npos; at += 4) {
    if (text.size() > at + 13 && text[at + 8] == ':') text.replace(at + 4, 9, "SSSS:OOOO");
  }
  return text;
}

// What the run that made `name` wrote: its declarations, from a run on a file.
std::string DeclarationsOf(const std::string& definition) {
  RunDirectory dir;
  dir.Write("d.pdf", definition);
  Shell(dir, "pdxdecl -q d.pdf d.ptd");
  return dir.Read("d.ptd");
}

struct QuietCase {
  const char* What;
  std::vector<std::pair<std::string, std::string>> Files;  // name and text
  std::string Command;
  std::string Err;
  int Status;
  std::vector<std::string> Made;  // files the run must have made
};

TEST(QuietRunNames, NameTheFileAsItWasOpened) {
  const QuietCase cases[] = {
      {"the extension added to a name typed without it",
       {{"bad.pdf", Bad}},
       "pdxdecl -q bad bad",
       "bad.pdf:3: error: Processing Field X: Invalid type code: the type is one of $ D N S A "
       "(table BAD skipped)\n",
       0,
       {"bad.ptd"}},
      {"the letter case found on disk",
       {{"Bad.PDF", Bad}},
       "pdxdecl -q bad out",
       "Bad.PDF:3: error: Processing Field X: Invalid type code: the type is one of $ D N S A "
       "(table BAD skipped)\n",
       0,
       {"out.ptd"}},
      {"a relative path stays relative, directories and all",
       {{"sub/Bad.pdf", Bad}},
       "pdxdecl -q ./sub/../sub/bad out",
       "./sub/../sub/Bad.pdf:3: error: Processing Field X: Invalid type code: the type is one of $ "
       "D "
       "N S A (table BAD skipped)\n",
       0,
       {"out.ptd"}},
      {"a definition file looked for with its extension",
       {},
       "pdxdecl -q custdef x.ptd",
       "pdxdecl: custdef.pdf: No such file or directory (Runtime error 002 at SSSS:OOOO.)\n",
       2,
       {}},
      {"a declaration file derived and named for its directory",
       {{"cust.pdf", Clean}},
       "pdxdecl -q cust nowhere/out",
       "pdxdecl: nowhere/out.ptd: No such file or directory (Runtime error 002 at SSSS:OOOO.)\n",
       2,
       {}},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.What);
    RunDirectory dir;
    for (const auto& [name, text] : c.Files) {
      std::filesystem::create_directories(
          std::filesystem::path(dir.Path() + "/" + name).parent_path());
      dir.Write(name, text);
    }
    ProcessRun run = Shell(dir, c.Command);
    EXPECT_EQ(WithoutPlace(run.Err), c.Err);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Status, c.Status);
    for (const std::string& made : c.Made) EXPECT_TRUE(dir.Exists(made)) << made;
  }
}

TEST(QuietRunNames, CompleteANameWithAnOddCharacterAndWarnAboutIt) {
  RunDirectory dir;
  dir.Write("build.pdf", Clean);
  dir.Write("build-log", "the log of the build\n");
  ProcessRun run = Shell(dir, "pdxdecl -q --strict build build-log");
  EXPECT_EQ(run.Err, "pdxdecl: build-log.ptd: warning: Invalid Character in File Path\\Name\n");
  EXPECT_EQ(run.Status, 1);  // --strict counts the warning
  EXPECT_EQ(dir.Read("build-log"), "the log of the build\n");
  EXPECT_EQ(dir.Read("build-log.ptd"), DeclarationsOf(Clean));

  dir.Write("my-cust.pdf", Clean);
  run = Shell(dir, "pdxdecl -q my-cust out");
  EXPECT_EQ(run.Err, "pdxdecl: my-cust.pdf: warning: Invalid Character in File Path\\Name\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(dir.Read("out.ptd"), DeclarationsOf(Clean));
}

// The character check looks at the file's own name alone, and --check,
// which judges the definitions, shows its report but never fails for it.
TEST(CheckedNames, AreTheFilesOwnNameAndNeverFailACheck) {
  RunDirectory dir;
  std::filesystem::create_directory(dir.Path() + "/my defs-1");
  dir.Write("my defs-1/cust.pdf", Clean);
  dir.Write("my-cust.pdf", Clean);
  ProcessRun run = Shell(dir, "pdxdecl --check 'my defs-1/cust.pdf'");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
  run = Shell(dir, "pdxdecl -q --strict \"$PWD/my defs-1/cust\" out");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
  run = Shell(dir, "pdxdecl --check my-cust.pdf 'my defs-1/cust.pdf'");
  EXPECT_EQ(run.Err, "pdxdecl: my-cust.pdf: warning: Invalid Character in File Path\\Name\n");
  EXPECT_EQ(run.Status, 0);
  run = Shell(dir, "pdxdecl -q --strict 'my defs-1/cust' my-out");
  EXPECT_EQ(run.Err, "pdxdecl: my-out.ptd: warning: Invalid Character in File Path\\Name\n");
  EXPECT_EQ(run.Status, 1);
}

TEST(FailedRun, SaysWhyOnStandardErrorOnceWithoutQuiet) {
  RunDirectory dir;
  ProcessRun run = Shell(dir, "pdxdecl nosuch x.ptd");
  EXPECT_EQ(WithoutPlace(run.Out).substr(run.Out.rfind("Runtime")),
            "Runtime error 002 at SSSS:OOOO.\n");
  EXPECT_EQ(run.Err, "pdxdecl: nosuch.pdf: No such file or directory\n");
  EXPECT_EQ(run.Status, 2);
}

TEST(StandardStreams, DashReadsStandardInputAndWritesStandardOutput) {
  RunDirectory dir;
  dir.Write("cust.pdf", Clean);
  dir.Write("bad.pdf", Bad);
  const std::string declarations = DeclarationsOf(Clean);

  ProcessRun run = Shell(dir, "pdxdecl - - < cust.pdf");
  EXPECT_EQ(run.Out, declarations);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);

  // The screen's text goes where -q sends its lines.
  run = Shell(dir, "pdxdecl --strict - - < bad.pdf");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "-:3: error: Processing Field X: Invalid type code: the type is one of $ D N S A "
            "(table BAD skipped)\n");
  EXPECT_EQ(run.Status, 1);

  run = Shell(dir, "pdxdecl cust.pdf - | cat");
  EXPECT_EQ(run.Out, declarations);
  EXPECT_EQ(run.Status, 0);

  // The definition from standard input, the declarations to a file.
  run = Shell(dir, "pdxdecl -q - out.ptd < cust.pdf");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("out.ptd"), declarations);
  EXPECT_FALSE(dir.Exists("-.ptd"));
  EXPECT_FALSE(dir.Exists("-"));
}

TEST(StandardStreams, DashTypedAtThePromptMeansTheSame) {
  RunDirectory dir;
  dir.Write("cust.pdf", Clean);
  // The answers come first on standard input: the name, then "-".
  dir.Write("answers", "cust\n-\n");
  ProcessRun run = Shell(dir, "pdxdecl < answers");
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The dialogue, then the declarations and nothing more.
  EXPECT_NE(run.Out.find("Output File Path: -\n\n" + DeclarationsOf(Clean)), std::string::npos)
      << run.Out;
  EXPECT_TRUE(run.Out.size() >= DeclarationsOf(Clean).size() &&
              run.Out.compare(run.Out.size() - DeclarationsOf(Clean).size(), std::string::npos,
                              DeclarationsOf(Clean)) == 0)
      << run.Out;
  EXPECT_FALSE(dir.Exists("-"));
  EXPECT_FALSE(dir.Exists("-.ptd"));
}

TEST(DeviceNames, AreUsedAsGivenAndWrittenInPlace) {
  RunDirectory dir;
  dir.Write("cust.pdf", Clean);
  std::filesystem::remove("/dev/null.ptd");

  ProcessRun run = Shell(dir, "pdxdecl cust.pdf /dev/null");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Output File Path: /dev/null\n"), std::string::npos) << run.Out;
  EXPECT_FALSE(std::filesystem::exists("/dev/null.ptd"));
  std::filesystem::remove("/dev/null.ptd");

  // /dev/stdout is the stream itself, even when standard input is the same
  // terminal or pipe: only the definition file itself is refused.
  run = Shell(dir, "pdxdecl -q cust.pdf /dev/stdout | cat");
  EXPECT_EQ(run.Out, DeclarationsOf(Clean));
  EXPECT_EQ(run.Status, 0) << run.Err;

  // Process substitution gives a name of a pipe, /dev/fd/N.
  run = Shell(dir, "pdxdecl -q <(cat cust.pdf) x.ptd");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(dir.Read("x.ptd"), DeclarationsOf(Clean));

  // A FIFO gets no extension either.
  mkfifo((dir.Path() + "/fifo").c_str(), 0600);
  run = Shell(dir, "cat fifo > got & pdxdecl -q cust.pdf fifo; wait");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("got"), DeclarationsOf(Clean));
  EXPECT_FALSE(dir.Exists("fifo.ptd"));
  // A reader already waiting at the FIFO is not met by a look at whether the
  // name exists: such a look would end the reader, and the run would wait
  // for another one for ever.
  run = Shell(dir, "rm -f got; cat fifo > got & sleep 0.3; timeout 10 '" PDXDECL_BINARY
                   "' -q cust.pdf fifo; status=$?; wait; exit $status");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("got"), DeclarationsOf(Clean));

  // The definition file itself, named through a descriptor, is still refused.
  run = Shell(dir, "pdxdecl -q cust.pdf /dev/stdout >> cust.pdf");
  EXPECT_EQ(run.Status, 13);
  EXPECT_NE(run.Err.find("pdxdecl: /dev/stdout: it is the definition file;"), std::string::npos)
      << run.Err;
  EXPECT_EQ(dir.Read("cust.pdf"), Clean);
}

// A table file that --tables finds is read only when it is a regular file:
// a FIFO (without a writer, or with one that never writes) or a device
// named NAME.DB is a warning in one line, and the run never waits on it.
TEST(TableFilesFound, AreReadOnlyWhenTheyAreRegularFiles) {
  const struct {
    const char* What;
    const char* Make;
  } cases[] = {
      {"a FIFO without a writer", "mkfifo d/CUST.DB"},
      {"a FIFO whose writer never writes", "mkfifo d/CUST.DB; exec 3<>d/CUST.DB"},
      {"a link to a device", "ln -s /dev/zero d/CUST.DB"},
      {"a link to a device that gives nothing", "ln -s /dev/null d/CUST.DB"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.What);
    RunDirectory dir;
    dir.Write("cust.pdf", Clean);
    // The time limit only ends a run that hangs, as one did.
    ProcessRun run =
        Shell(dir, std::string("mkdir d; ") + row.Make +
                       "; timeout 20 '" PDXDECL_BINARY "' --check --tables d cust.pdf");
    EXPECT_EQ(run.Err,
              "cust.pdf:1: warning: Table CUST: the table file 'd/CUST.DB' cannot be read: not a "
              "regular file\n");
    EXPECT_EQ(run.Status, 1);
  }
}

struct DirectoryCase {
  const char* What;
  std::string Command;
  std::string Err;
};

TEST(DirectoryNames, AreRefusedAsTheDeclarationFileBeforeAnythingIsWritten) {
  const DirectoryCase cases[] = {
      {"a name that ends in a separator", "pdxdecl cust.pdf outdir/",
       "pdxdecl: outdir/: Is a directory\n"},
      {"a name of a directory that does not exist, ending in a separator",
       "pdxdecl cust.pdf newdir/", "pdxdecl: newdir/: Is a directory\n"},
      {"the current directory", "pdxdecl cust.pdf .", "pdxdecl: .: Is a directory\n"},
      {"the parent directory", "cd outdir && pdxdecl ../cust.pdf ..",
       "pdxdecl: ..: Is a directory\n"},
      {"a directory named with its extension", "pdxdecl cust.pdf table",
       "pdxdecl: table.ptd: Is a directory\n"},
      {"a quiet run", "pdxdecl -q cust.pdf outdir/",
       "pdxdecl: outdir/: Is a directory (Runtime error 021 at SSSS:OOOO.)\n"},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.What);
    RunDirectory dir;
    dir.Write("cust.pdf", Clean);
    std::filesystem::create_directory(dir.Path() + "/outdir");
    std::filesystem::create_directory(dir.Path() + "/table.ptd");
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      before.push_back(entry.path().string());
    }
    ProcessRun run = Shell(dir, c.Command);
    EXPECT_EQ(run.Status, 21);
    EXPECT_EQ(WithoutPlace(run.Err), c.Err);
    if (c.Command.find(" -q ") == std::string::npos) {
      EXPECT_NE(WithoutPlace(run.Out).find("Runtime error 021 at SSSS:OOOO.\n"), std::string::npos);
    }
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      after.push_back(entry.path().string());
    }
    EXPECT_EQ(after, before);
    // Nothing beside the directory either, as "." once made "../WORK.PTD".
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + ".ptd"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + ".PTD"));
  }
}

// Names longer than the tool holds (4,095 bytes) are refused as too long
// before anything is read or written: each of these once lost its end and
// named the short file that its first 4,095 bytes name.
TEST(LongNames, AreRefusedAsTooLongBeforeAnythingIsReadOrWritten) {
  std::string dots;  // 4,088 bytes of "./", the current directory over and over
  for (int i = 0; i < 2044; ++i) dots += "./";
  const std::string definition = dots + "cust.pd" + "f";   // 4,096 bytes; cut, cust.pd
  const std::string declaration = dots + "note.pt" + "d";  // cut, note.pt
  const std::string table = dots + "CUST.DB" + "X";        // cut, CUST.DB
  ASSERT_EQ(definition.size(), 4096u);
  struct LongCase {
    const char* What;
    std::string Command;
    int Status;
    std::string Err;  // "NAME" stands for the long name
  };
  const LongCase cases[] = {
      {"a definition file name", "pdxdecl '" + definition + "' out", 36,
       "pdxdecl: NAME: File name too long\n"},
      {"a declaration file name", "pdxdecl cust.pd '" + declaration + "'", 36,
       "pdxdecl: NAME: File name too long\n"},
      {"a quiet run", "pdxdecl -q cust.pd '" + declaration + "'", 36,
       "pdxdecl: NAME: File name too long (Runtime error 036 at SSSS:OOOO.)\n"},
      {"a typed answer", "printf '%s\\n\\n' '" + definition + "' | pdxdecl", 36,
       "pdxdecl: NAME: File name too long\n"},
      {"--check, as a file it cannot open", "pdxdecl --check '" + definition + "'", 36,
       "pdxdecl: NAME: File name too long (Runtime error 036 at SSSS:OOOO.)\n"},
      {"--describe, as a file it cannot open", "pdxdecl --describe '" + table + "'", 1,
       "pdxdecl: NAME: cannot be read: File name too long\n"},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.What);
    RunDirectory dir;
    dir.Write("cust.pd", Clean);
    dir.Write("CUST.DB", "not a table, and never read");
    ProcessRun run = Shell(dir, c.Command);
    std::string err = WithoutPlace(run.Err);
    for (const std::string* name : {&definition, &declaration, &table}) {
      if (std::size_t at = err.find(*name); at != std::string::npos) err.replace(at, 4096, "NAME");
    }
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(err, c.Err);
    // Nothing was read: no line echoed, no table described.
    EXPECT_EQ(run.Out.find("~NAME"), std::string::npos) << run.Out;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"CUST.DB", "cust.pd"}));
  }
}

// The prompt takes an answer as long as a name on the command line: a path
// of 304 characters typed opens that file, not the one its first 126 name.
TEST(LongNames, ATypedAnswerIsTakenWholeUpToTheLongestName) {
  RunDirectory dir;
  std::string sub = std::string(145, 'd') + "/" + std::string(144, 'e');
  std::filesystem::create_directories(dir.Path() + "/" + sub);
  dir.Write(sub + "/cust.pdf", Clean);
  ProcessRun run = Shell(dir, "printf '%s\\nout\\n' '" + sub + "/cust.pdf' | pdxdecl");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("~NAME CUST"), std::string::npos) << run.Out;
  EXPECT_EQ(dir.Read("out.ptd"), DeclarationsOf(Clean));
}

}  // namespace
