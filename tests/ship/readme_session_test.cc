// SPDX-License-Identifier: MIT
// The sessions shown under "Usage" in the README are what the tool really
// does: their definition is run again and the output compared line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/process_run.h"
#include "support/run_directory.h"
#include "support/table_file_bytes.h"

namespace {

// The text between the line `from` and the line `to` of `text`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t start = text.find("\n" + from + "\n");
  if (start == std::string::npos) return "";
  start += from.size() + 2;
  std::size_t end = text.find("\n" + to + "\n", start - 1);
  if (end == std::string::npos) return "";
  return text.substr(start, end + 1 - start);
}

TEST(ReadmeSession, IsWhatTheToolShows) {
  std::string text = SourceText("README.md");
  std::string definition = Between(text, "$ cat cust.pdf", "$ pdxdecl cust.pdf cust.ptd");
  std::string screen = Between(text, "$ pdxdecl cust.pdf cust.ptd", "$ head -4 cust.ptd");
  std::string head = Between(text, "$ head -4 cust.ptd", "```");
  ASSERT_FALSE(definition.empty() || screen.empty() || head.empty()) << "session not found";

  RunDirectory work;
  work.Write("cust.pdf", definition);
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"cust.pdf", "cust.ptd"}, work.Path());
  EXPECT_EQ(run.Status, 0);

  // The README's run took place in /tmp/demo, this one in a directory of its own.
  EXPECT_EQ(work.WithWorkDir(run.Out, "/TMP/DEMO"), screen);
  std::string declarations = work.Read("cust.ptd");
  EXPECT_EQ(declarations.substr(0, head.size()), head);
}

// The quiet run of the same definition: its lines on standard error, nothing
// on standard output, and the status of --strict.
TEST(ReadmeSession, QuietRunIsWhatTheToolWrites) {
  std::string text = SourceText("README.md");
  std::string definition = Between(text, "$ cat cust.pdf", "$ pdxdecl cust.pdf cust.ptd");
  std::string errors = Between(text, "$ pdxdecl -q --strict cust.pdf cust.ptd", "$ echo $?");
  std::string status = Between(text, "$ echo $?", "```");
  ASSERT_FALSE(definition.empty() || errors.empty() || status.empty()) << "session not found";

  RunDirectory work;
  work.Write("cust.pdf", definition);
  ProcessRun run =
      RunProcess(PDXDECL_BINARY, {"-q", "--strict", "cust.pdf", "cust.ptd"}, work.Path());
  EXPECT_EQ(std::to_string(run.Status) + "\n", status);
  EXPECT_EQ(run.Err, errors);
  EXPECT_EQ(run.Out, "");
}

// The run with --tables of the same definition against a CUST.DB whose NAME
// is A 40 and which has a memo field more: the README's lines on standard
// error and its status, whatever the directory of the tables is called.
TEST(ReadmeSession, TablesRunIsWhatTheToolWrites) {
  std::string text = SourceText("README.md");
  std::string definition = Between(text, "$ cat cust.pdf", "$ pdxdecl cust.pdf cust.ptd");
  std::string shown = Between(
      text, "$ pdxdecl -q --strict --tables /srv/shop cust.pdf cust.ptd || echo \"status $?\"",
      "```");
  ASSERT_FALSE(definition.empty() || shown.empty()) << "session not found";

  RunDirectory work;
  work.Write("cust.pdf", definition);
  TableFileLayout cust;
  cust.Keyed = true;
  cust.KeyFieldCount = 1;
  cust.Fields = {LayoutField("CUSTNO", TableFieldType::Number, 8),
                 LayoutField("NAME", TableFieldType::Alpha, 40),
                 LayoutField("Notes", TableFieldType::Memo, 20)};
  work.Write("CUST.DB", TableFileBytes(cust));
  work.Write("CUST.PX", "");  // the primary index of the keyed table
  ProcessRun run =
      RunProcess(PDXDECL_BINARY,
                 {"-q", "--strict", "--tables", work.Path(), "cust.pdf", "cust.ptd"}, work.Path());
  EXPECT_EQ(run.Err + "status " + std::to_string(run.Status) + "\n", shown);
  EXPECT_EQ(run.Out, "");
}

// The lines of `text`'s section headed `heading` ("## Set-up"), up to the
// next heading of its level.
std::vector<std::string> SectionLines(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (inside) lines.push_back(line);
  }
  return lines;
}

// A page a newcomer reads to the end, whose set-up is two commands of one
// line each: CI runs the second as it stands.
TEST(Readme, IsShortAndSetsUpInTwoCommands) {
  std::string text = SourceText("README.md");
  ASSERT_FALSE(text.empty());
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 170);
  std::vector<std::string> commands;
  for (const std::string& line : SectionLines(text, "## Set-up")) {
    if (line.rfind("    ", 0) == 0) commands.push_back(line.substr(4));
  }
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_NE(commands[0].find("build/pdxdecl examples/shop.pdf"), std::string::npos);
  EXPECT_NE(commands[1].find("ctest --test-dir build"), std::string::npos);
}

// What the README says of the run of the shipped example is what it shows:
// every screen text it quotes, and five of the six tables written.
TEST(Readme, TellsWhatTheShippedExampleShows) {
  std::vector<std::string> setUp = SectionLines(SourceText("README.md"), "## Set-up");
  std::string text;
  for (const std::string& line : setUp) text += line + " ";
  RunDirectory work;
  work.Write("shop.pdf", SourceText("examples/shop.pdf"));
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"shop.pdf", "shop.ptd"}, work.Path());
  ASSERT_EQ(run.Status, 0);
  for (const char* quoted : {"*** Processing Field Rate: Invalid type code ***",
                             "Processing for Tax Terminated", "~NAME Tax"}) {
    EXPECT_NE(run.Out.find(quoted), std::string::npos) << quoted;
  }
  EXPECT_NE(text.find("`*** Processing Field Rate: Invalid type code ***`"), std::string::npos);
  EXPECT_NE(text.find("`Processing for Tax Terminated`"), std::string::npos);
  std::string declarations = work.Read("shop.ptd");
  std::size_t tables = 0;
  for (std::size_t at = 0; (at = declarations.find("{--- Start ", at)) != std::string::npos; ++at) {
    ++tables;
  }
  EXPECT_EQ(tables, 5u);
  EXPECT_EQ(declarations.find("TaxTbl"), std::string::npos);
  EXPECT_NE(text.find("five of its six tables"), std::string::npos);
}

}  // namespace
