// SPDX-License-Identifier: MIT
// The built binary's --help, -h and --version: answered before anything
// reaches the screen; any other option that is not known is refused, and "--"
// makes what follows a name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "run/help_text.h"
#include "support/file_text.h"
#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

struct AnswerCase {
  const char* Word;
  std::string_view Expected;
};

// The built binary prints the text alone: no screen lines before it, nothing on
// standard error, no file made.
TEST(HelpBinary, PrintsTheAnswerAndNothingElse) {
  const AnswerCase cases[] = {
      {"--help", UsageText()},
      {"-h", UsageText()},
      {"--version", VersionLine()},
  };
  for (const auto& c : cases) {
    RunDirectory work;
    ProcessRun run = RunProcess(PDXDECL_BINARY, {c.Word}, work.Path());
    EXPECT_EQ(run.Status, 0) << c.Word;
    EXPECT_EQ(run.Out, c.Expected) << c.Word;
    EXPECT_EQ(run.Err, "") << c.Word;
    EXPECT_TRUE(std::filesystem::is_empty(work.Path())) << c.Word;
  }
}

// On a terminal too: no screen set-up, no query of the cursor, no colour
// change before or after the text (the terminal turns each LF into CR LF).
TEST(HelpBinary, OnATerminalPrintsTheAnswerAlone) {
  if (access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "script(1) is not installed";
  const AnswerCase cases[] = {{"--help", UsageText()}, {"--version", VersionLine()}};
  for (const auto& c : cases) {
    std::string command = "TERM=xterm /usr/bin/script -qec '" + std::string(PDXDECL_BINARY) + " " +
                          c.Word + "' /dev/null";
    ProcessRun run = RunProcess("/bin/sh", {"-c", command});
    std::string expected;
    for (char ch : c.Expected) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(run.Status, 0) << c.Word;
    EXPECT_EQ(run.Out, expected) << c.Word;
  }
}

TEST(HelpBinary, FailsWhenTheAnswerCannotBeWritten) {
  ProcessRun run =
      RunProcess("/bin/sh", {"-c", std::string(PDXDECL_BINARY) + " --help >/dev/full"});
  EXPECT_EQ(run.Status, 101);
}

constexpr const char* OneTable = "~NAME T Test\r\n~FIELDS\r\nA N\r\n~END\r\n";

// A name with a hyphen may still name a file: the selection may add ".pdf", so
// the definition is there under both names.
void WriteDefinitionAs(const RunDirectory& work, const std::string& name) {
  work.Write(name, OneTable);
  work.Write(name + ".pdf", OneTable);
}

TEST(HelpBinary, AnswersHelpWhateverFollowsIt) {
  RunDirectory work;
  WriteDefinitionAs(work, "--help");
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"--help", "out.ptd"}, work.Path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, UsageText());
  EXPECT_FALSE(std::filesystem::exists(work.Path() + "/out.ptd"));
}

// An unknown option is refused with one line on standard error and status 2,
// before anything reaches the screen or the disk.
TEST(HelpBinary, RefusesAnUnknownOption) {
  RunDirectory work;
  WriteDefinitionAs(work, "-x");
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"-x"}, work.Path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "pdxdecl: unknown option '-x'; try 'pdxdecl --help'\n");
  EXPECT_FALSE(std::filesystem::exists(work.Path() + "/-x.ptd"));
}

TEST(HelpBinary, TakesAHyphenWordAfterTheEndOfOptionsAsAFileName) {
  RunDirectory work;
  WriteDefinitionAs(work, "-x");
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"--", "-x"}, work.Path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find("Paradox Table(s) Generation Completed"), std::string::npos) << run.Out;
  EXPECT_NE(work.Read("-x.ptd").find("TTblFldCntC  = 1"), std::string::npos);
}

TEST(HelpBinary, TakesAMissingFileNamedLikeAnOptionAsAMissingFile) {
  RunDirectory work;
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"--", "--version", "out.ptd"}, work.Path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Out.find("Runtime error 002 at "), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find(VersionLine()), std::string::npos);
}

}  // namespace
