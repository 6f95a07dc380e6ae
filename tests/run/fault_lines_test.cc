// SPDX-License-Identifier: MIT
// The faults of a run beside the screen: each diagnostic, unknown command and
// key warning as one line in the form compilers use, at the definition line
// where it was found, and the status --strict gives for them.
#include <gtest/gtest.h>

#include <string>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/tool_run.h"

using namespace std::string_literals;

namespace {

struct LoggedRun {
  int Status = -1;
  std::string Lines;
  std::string Screen;
};

// Runs on `definition` with the fault lines kept; `escAtPoll` > 0 makes that
// keyboard poll see the Esc key.
LoggedRun RunLogged(const std::string& definition, bool strict, int escAtPoll = 0) {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = definition;
  RecordingConsole screen;
  if (escAtPoll > 0) {
    screen.Keys.assign(static_cast<std::size_t>(escAtPoll - 1), 0);
    screen.Keys.push_back(EscKey);
  }
  StringSink lines;
  LoggedRun run;
  run.Status = RunTool({DefinitionName, DeclarationName}, screen, disk,
                       RunOptions{&lines, nullptr, strict, false, false, {}});
  run.Lines = lines.Text;
  run.Screen = PlainText(screen.Raw);
  return run;
}

struct LineCase {
  const char* What;
  std::string Definition;
  std::string Lines;
};

const std::string Good = "~NAME G\r\n~FIELDS\r\ng N\r\n~END\r\n";

const LineCase LineCases[] = {
    {"a faulty field line, at its own line", "~NAME A\r\n~FIELDS\r\nx Q\r\n~END\r\n" + Good,
     "defs.pdf:3: error: Processing Field x: Invalid type code (table A skipped)\n"},
    {"a NAME inside a table, naming the open table",
     "~NAME A\r\n~FIELDS\r\na N\r\n~NAME B\r\n~END\r\n",
     "defs.pdf:4: error: COMMAND RECORD other than END COMMAND found while processing field data "
     "(table A skipped)\n"},
    {"an END without fields, at the END", "~NAME A\r\n* none\r\n~END\r\n" + Good,
     "defs.pdf:3: error: Field definition data not found or invalid (table A skipped)\n"},
    {"a table still open at the end of the file", Good + "~NAME A\r\n~FIELDS\r\na N\r\n",
     "defs.pdf:7: error: Unexpected End-of-File Encountered (table A skipped)\n"},
    {"a table name used twice", Good + "~NAME g\r\n~FIELDS\r\ng N\r\n~END\r\n",
     "defs.pdf:5: error: NAME COMMAND table name already used by an earlier table "
     "(table g skipped)\n"},
    {"an unknown command", "~BOGUS\r\n" + Good,
     "defs.pdf:1: error: Invalid Command - Flushing Table Data\n"},
    {"a key name that matches no field, at the table's END",
     "~NAME K\r\n~INDEX k zz\r\n~FIELDS\r\nk N\r\n\r\n~END\r\n~END\r\n",
     "defs.pdf:6: warning: Requested Index Field 'zz' NOT Found in Field Name List\n"},
    {"a ~EOF in a table before its fields, at the ~EOF", "~NAME A\r\n~EOF\r\n" + Good,
     "defs.pdf:2: error: Field definition data not found or invalid (table A skipped)\n"},
    {"a ~EOF that ends the flush of an unknown command in a table",
     "~NAME A\r\n~BOGUS\r\n~EOF\r\n" + Good,
     "defs.pdf:2: error: Invalid Command - Flushing Table Data\n"
     "defs.pdf:3: error: Unexpected End-of-File Encountered (table A skipped)\n"},
    {"a bad LEVEL word, which terminates no table", "~LEVEL 6\r\n" + Good,
     "defs.pdf:1: error: LEVEL COMMAND level is not 3, 4, 5 or 7\n"},
    {"a LEVEL inside a table, naming it", "~NAME A\r\n~LEVEL 5\r\n~END\r\n" + Good,
     "defs.pdf:2: error: LEVEL COMMAND found inside a table (table A skipped)\n"},
    {"a type of a later format than the table's LEVEL",
     "~LEVEL 4\r\n~NAME A\r\n~FIELDS\r\nWhen @\r\n~END\r\n" + Good,
     "defs.pdf:4: error: Processing Field When: type @ needs LEVEL 5 (table A skipped)\n"},
    {"a quoted name not closed", "~LEVEL 7\r\n~NAME A\r\n~FIELDS\r\n\"Cust No N\r\n~END\r\n" + Good,
     "defs.pdf:4: error: Processing Field \"Cust: invalid quoted name (table A skipped)\n"},
    {"several, in the order found", "~NAME A\r\n~FIELDS\r\nx\r\n~END\r\n~INDEX q\r\n",
     "defs.pdf:3: error: Processing Field x: Too few parameters found (table A skipped)\n"
     "defs.pdf:5: error: INDEX COMMAND not preceeded by SAVEALL COMMAND (table A skipped)\n"},
};

TEST(FaultLines, GiveEachFaultAtTheLineWhereItWasFound) {
  for (const LineCase& c : LineCases) {
    SCOPED_TRACE(c.What);
    LoggedRun run = RunLogged(c.Definition, false);
    EXPECT_EQ(run.Lines, c.Lines);
    // The screen reports them as it always does; only the status is --strict's.
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(RunLogged(c.Definition, true).Status, StrictStatus);
  }
}

TEST(FaultLines, AreNoneForACleanRunWhoseStrictStatusIsZero) {
  for (const std::string& definition :
       {Good, Good + "~END\r\n~EOF\r\n", "* nothing but a comment\r\n"s, ""s}) {
    SCOPED_TRACE(definition);
    LoggedRun run = RunLogged(definition, true);
    EXPECT_EQ(run.Lines, "");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(FaultLines, ARunStoppedWithEscEndsWithZeroEvenWhenStrict) {
  // The fault comes first, then Esc at a later poll.
  std::string definition = "~NAME A\r\n~FIELDS\r\nx Q\r\n~END\r\n" + Good + Good;
  LoggedRun run = RunLogged(definition, true, 8);
  EXPECT_EQ(run.Lines,
            "defs.pdf:3: error: Processing Field x: Invalid type code (table A skipped)\n");
  // Stopped before the third table: Esc, not the end of the file, ended it.
  EXPECT_NE(run.Screen.find("   5 ~NAME G"), std::string::npos) << run.Screen;
  EXPECT_EQ(run.Screen.find("   9 ~NAME G"), std::string::npos) << run.Screen;
  EXPECT_NE(run.Screen.find("Paradox Table(s) Generation Completed"), std::string::npos);
  EXPECT_EQ(run.Status, 0);
}

}  // namespace
