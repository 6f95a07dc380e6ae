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

// Checks the one-line fault reports of a run and the status that goes with them. Most tests are
// tables of LineCase rows: a row's definition goes through RunLogged, which stores it in an
// in-memory file system, runs the tool with a StringSink for the lines and hands back status,
// lines and screen text as a LoggedRun. ExpectLines compares the lines alone, while the test over
// LineCases also runs each definition a second time with strict on. The test of a failing read
// calls RunTool itself, because it needs a file system set up to fail.
struct LoggedRun {
  int Status = -1;
  std::string Lines;
  std::string Screen;
};

// Runs on `definition` with the fault lines kept; `escAtPoll` > 0 makes that
// keyboard poll see the Esc key.
LoggedRun RunLogged(const std::string& definition, bool strict, int escAtPoll = 0) {
  MemoryFileSystem disk;
  // The expected lines begin with "defs.pdf", the name the tool is given here, so they depend on
  // the value of DefinitionName.
  disk.Files[DefinitionName] = definition;
  RecordingConsole screen;
  if (escAtPoll > 0) {
    // Keys holds one entry for each poll, 0 standing for no key. For escAtPoll 8 that is seven
    // zeros and then Esc, seen by the eighth poll.
    screen.Keys.assign(static_cast<std::size_t>(escAtPoll - 1), 0);
    screen.Keys.push_back(EscKey);
  }
  StringSink lines;
  LoggedRun run;
  // The options are given by position: the first is the sink for the fault lines and the third is
  // strict. The sink is passed by address and must outlive the run.
  run.Status = RunTool({DefinitionName, DeclarationName}, screen, disk,
                       RunOptions{&lines, nullptr, strict, false, false, {}});
  run.Lines = lines.Text;
  // The tests search the screen for text such as "   5 ~NAME G", so the raw output is reduced to
  // plain text first.
  run.Screen = PlainText(screen.Raw);
  return run;
}

// What names the row when it fails. Lines is the complete expected output, compared for equality,
// so a row also proves that no further line is reported.
struct LineCase {
  const char* What;
  std::string Definition;
  std::string Lines;
};

// A table of four lines that raises no fault. After a faulty table it shows that the run recovers,
// and before one it moves the line numbers up by four. It has to stand above the case tables,
// since these objects are initialised in the order they are written and the tables copy its text.
const std::string Good = "~NAME G\r\n~FIELDS\r\ng N\r\n~END\r\n";

const LineCase LineCases[] = {
    {"a faulty field line, at its own line", "~NAME A\r\n~FIELDS\r\nx Q\r\n~END\r\n" + Good,
     "defs.pdf:3: error: Processing Field x: Invalid type code: the type is one of $ D N S A "
     "(table A skipped)\n"},
    {"a NAME inside a table, naming both tables",
     "~NAME A\r\n~FIELDS\r\na N\r\n~NAME B\r\n~END\r\n",
     "defs.pdf:4: error: COMMAND RECORD other than END COMMAND found while processing field data "
     "(tables A, B at line 4 skipped)\n"},
    {"an END without fields, at the END", "~NAME A\r\n* none\r\n~END\r\n" + Good,
     "defs.pdf:3: error: Field definition data not found or invalid (table A skipped)\n"},
    {"a table still open at the end of the file", Good + "~NAME A\r\n~FIELDS\r\na N\r\n",
     "defs.pdf:7: error: Unexpected End-of-File Encountered (table A skipped)\n"},
    {"a table name used twice", Good + "~NAME g\r\n~FIELDS\r\ng N\r\n~END\r\n",
     "defs.pdf:5: error: NAME COMMAND table name already used by an earlier table "
     "(table g skipped)\n"},
    {"an unknown command, naming the table its flush skips", "~BOGUS\r\n" + Good,
     "defs.pdf:1: error: Invalid Command - Flushing Table Data (table G at line 2 skipped)\n"},
    {"a key name that matches no field, at its INDEX line",
     "~NAME K\r\n~INDEX k zz\r\n~FIELDS\r\nk N\r\n\r\n~END\r\n~END\r\n",
     "defs.pdf:2: warning: Requested Index Field 'zz' NOT Found in Field Name List\n"},
    {"a ~EOF in a table before its fields, at the ~EOF", "~NAME A\r\n~EOF\r\n" + Good,
     "defs.pdf:2: error: Field definition data not found or invalid (table A skipped)\n"},
    {"a ~EOF that ends the flush of an unknown command in a table, which stays open",
     "~NAME A\r\n~BOGUS\r\n~EOF\r\n" + Good,
     "defs.pdf:2: error: Invalid Command - Flushing Table Data (no table skipped)\n"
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
     "defs.pdf:5: error: INDEX COMMAND not preceeded by SAVEALL COMMAND: no table is open (~NAME "
     "first) (no table skipped)\n"},
};

// What a fault really loses: the table open when it was not written, and
// every table whose NAME line its flush skips, by name and line.
const LineCase SkippedCases[] = {
    {"an INDEX after a table written loses the next table, not the one written",
     "~NAME A\n~FIELDS\nX N\n~END\n~INDEX X\n~NAME B\n~FIELDS\nY N\n~END\n",
     "defs.pdf:5: error: INDEX COMMAND not preceeded by SAVEALL COMMAND: no table is open (~NAME "
     "first) (table B at line 6 skipped)\n"},
    {"the open table, a NAME that raised the fault and a NAME the flush skips",
     "~NAME A\n~NAME B\n~NAME C\n~FIELDS\nc N\n~END\n" + Good,
     "defs.pdf:2: error: NAME COMMAND found before END COMMAND (tables A, B at line 2, C at line 3 "
     "skipped)\n"},
    {"nothing before any NAME", "~FIELDS\n~END\n" + Good,
     "defs.pdf:1: error: FIELDS COMMAND not preceeded by INDEX COMMAND: no table is open (~NAME "
     "first) (no table skipped)\n"},
    {"an END before any NAME", "~END\n" + Good,
     "defs.pdf:1: error: Field definition data not found or invalid (no table skipped)\n"},
    {"a table without a name, by its line", "* none\n~NAME\n~FIELDS\nx\n~END\n",
     "defs.pdf:4: error: Processing Field x: Too few parameters found (table at line 2 skipped)\n"},
    {"an unknown command in a table that is then written loses nothing",
     "~NAME A\n~FIELDS\na N\n~BOGUS\n~END\n~END\n",
     "defs.pdf:4: error: Invalid Command - Flushing Table Data (no table skipped)\n"},
};

// The reason a quiet line adds where the text alone misleads.
const LineCase ReasonCases[] = {
    {"an A field without a length", "~NAME A\n~FIELDS\nn A\n~END\n",
     "defs.pdf:3: error: Processing Field n: Invalid type code: A takes a length of 1 to 255 "
     "(table A skipped)\n"},
    {"an A field with a length out of range", "~NAME A\n~FIELDS\nn A 256\n~END\n",
     "defs.pdf:3: error: Processing Field n: Invalid type code: A takes a length of 1 to 255 "
     "(table A skipped)\n"},
    {"an A field with a length that is no number", "~NAME A\n~FIELDS\nn A 3O\n~END\n",
     "defs.pdf:3: error: Processing Field n: Invalid type code: A takes a length of 1 to 255 "
     "(table A skipped)\n"},
    {"a memo field without a length, by the memo's lengths",
     "~LEVEL 4\n~NAME A\n~FIELDS\nn M\n~END\n",
     "defs.pdf:4: error: Processing Field n: Invalid type code: M takes a length of 1 to 240 "
     "(table A skipped)\n"},
    {"a letter of no type under a level, by the level's letters",
     "~LEVEL 4\n~NAME A\n~FIELDS\nn Q\n~END\n",
     "defs.pdf:4: error: Processing Field n: Invalid type code: the type is one of $ D N S A M B F "
     "O G (table A skipped)\n"},
    {"too few words has no reason added", "~NAME A\n~FIELDS\nn\n~END\n",
     "defs.pdf:3: error: Processing Field n: Too few parameters found (table A skipped)\n"},
};

// The lines of one file in the order of their lines, whenever each was
// found; on one line errors before warnings.
const LineCase OrderCases[] = {
    {"a key warning at its INDEX line before an error found before it",
     "~NAME A\n~INDEX zz\n~FIELDS\na N\n~BOGUS\n~END\n~END\n",
     "defs.pdf:2: warning: Requested Index Field 'zz' NOT Found in Field Name List\n"
     "defs.pdf:5: error: Invalid Command - Flushing Table Data (no table skipped)\n"},
    {"the lines of later tables after those of earlier ones",
     "~NAME A\n~INDEX zz\n~FIELDS\na N\n~END\n~NAME B\n~INDEX yy\n~FIELDS\nb Q\n~END\n",
     "defs.pdf:2: warning: Requested Index Field 'zz' NOT Found in Field Name List\n"
     "defs.pdf:9: error: Processing Field b: Invalid type code: the type is one of $ D N S A "
     "(table B skipped)\n"},
};

// Runs without strict and leaves the status unchecked; the trace tells which row failed, as all
// rows share this one comparison.
void ExpectLines(const LineCase& c) {
  SCOPED_TRACE(c.What);
  EXPECT_EQ(RunLogged(c.Definition, false).Lines, c.Lines);
}

TEST(FaultLines, NameTheTablesReallySkipped) {
  for (const LineCase& c : SkippedCases) ExpectLines(c);
}

// The length range follows the type, 1 to 255 for A and 1 to 240 for M, and the list of letters
// follows the LEVEL. The last row is the counterpart: its text says enough, so nothing is added.
TEST(FaultLines, AddTheReasonWhereTheTextMisleads) {
  for (const LineCase& c : ReasonCases) ExpectLines(c);
}

TEST(FaultLines, ComeInTheOrderOfTheirLines) {
  for (const LineCase& c : OrderCases) ExpectLines(c);
}

TEST(FaultLines, GiveEachFaultAtTheLineWhereItWasFound) {
  for (const LineCase& c : LineCases) {
    SCOPED_TRACE(c.What);
    LoggedRun run = RunLogged(c.Definition, false);
    EXPECT_EQ(run.Lines, c.Lines);
    // The screen reports them as it always does; only the status is --strict's.
    EXPECT_EQ(run.Status, 0);
    // A warning counts as well: the row whose key name matches no field has no error line and
    // still gives StrictStatus.
    EXPECT_EQ(RunLogged(c.Definition, true).Status, StrictStatus);
  }
}

TEST(FaultLines, AreNoneForACleanRunWhoseStrictStatusIsZero) {
  // The s suffix makes the last two entries std::string like the first two, as a braced list in a
  // range-based for needs one element type. The second entry shows that a stray ~END after a
  // written table is no fault, though one before any ~NAME is.
  for (const std::string& definition :
       {Good, Good + "~END\r\n~EOF\r\n", "* nothing but a comment\r\n"s, ""s}) {
    SCOPED_TRACE(definition);
    LoggedRun run = RunLogged(definition, true);
    EXPECT_EQ(run.Lines, "");
    EXPECT_EQ(run.Status, 0);
  }
}

// A run that fails while it skips a faulty table tells the faults found so
// far, the one being skipped with the tables passed up to there, before
// the line of the failure.
TEST(FaultLines, AreToldBeforeAFailureThatEndsTheRun) {
  std::string definition = "~NAME A\r\n~FIELDS\r\nb Q\r\n~NAME B\r\n";
  // Everything up to ~NAME B fits in 32 bytes. At no more than 100 bytes a read, the failing read
  // falls about a thousand bytes in, among the asterisks: after B has been passed and before the
  // ~END that would finish the skipping.
  definition += std::string(4000, '*') + "\r\n~END\r\n";
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = definition;
  disk.ReadChunk = 100;
  disk.FailKind = FileOp::Read;
  disk.FailAt = 10;
  RecordingConsole screen;
  StringSink lines;
  int status = RunTool({DefinitionName, DeclarationName}, screen, disk,
                       RunOptions{&lines, nullptr, false, false, false, {}});
  // The failure decides the status, with strict off.
  EXPECT_EQ(status, 100);
  const std::string told =
      "defs.pdf:3: error: Processing Field b: Invalid type code: the type is one of $ D N S A "
      "(tables A, B at line 4 skipped)\npdxdecl: defs.pdf: ";
  // Only the beginning is compared, up to the file name in the failure's line. That is enough to
  // prove the order, and leaves the wording of the reason open.
  EXPECT_EQ(lines.Text.substr(0, told.size()), told);
}

TEST(FaultLines, ARunStoppedWithEscEndsWithZeroEvenWhenStrict) {
  // The fault comes first, then Esc at a later poll.
  std::string definition = "~NAME A\r\n~FIELDS\r\nx Q\r\n~END\r\n" + Good + Good;
  LoggedRun run = RunLogged(definition, true, 8);
  EXPECT_EQ(
      run.Lines,
      "defs.pdf:3: error: Processing Field x: Invalid type code: the type is one of $ D N S A "
      "(table A skipped)\n");
  // Stopped before the third table: Esc, not the end of the file, ended it.
  EXPECT_NE(run.Screen.find("   5 ~NAME G"), std::string::npos) << run.Screen;
  EXPECT_EQ(run.Screen.find("   9 ~NAME G"), std::string::npos) << run.Screen;
  EXPECT_NE(run.Screen.find("Paradox Table(s) Generation Completed"), std::string::npos);
  // The same fault in a run that reaches the end of its file gives StrictStatus, as the first row
  // of LineCases shows.
  EXPECT_EQ(run.Status, 0);
}

}  // namespace
