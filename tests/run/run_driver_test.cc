// SPDX-License-Identifier: MIT
#include "run/run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "reader/record_reader.h"
#include "support/memory_file_system.h"
#include "support/runtime_error_line.h"
#include "support/table_builder.h"
#include "support/tool_run.h"
#include "text/text_ops.h"

namespace {

// The screen texts of a run, as the plain stream shows them.
std::string Echo(int number, const std::string& line) {
  // NumStr pads the number with blanks on the left to four columns, so Echo(1, "hello") is "   1
  // hello\n". An empty line still leaves the blank after the number: "   1 \n".
  return std::string(NumStr(number, 4, ' ').View()) + " " + line + "\n";
}
// Takes the same numbering as Echo, because skipped lines go on counting. Commands in a skipped
// stretch show up here as plain text and have no effect on the table state.
std::string Skip(int number, const std::string& line) {
  return std::string(NumStr(number, 4, ' ').View()) + " SKIPPING  --->  " + line + "\n";
}
// The table name may be empty, for a diagnostic raised outside a table; the last line then reads
// "Processing for  Terminated" with two blanks. The bell and the carriage returns that the raw
// output carries are not part of this text.
std::string Report(const std::string& text, const std::string& table) {
  return "\n*** " + text + " ***\n\nProcessing for " + table + " Terminated\n\n";
}
// Must stay above the case table: both are built at start-up in the order they are defined, and
// the table copies this string. It has only two asterisks in a row, so the tests that look for
// "***" find reports but not this message.
const std::string InvalidCommand = "\n** Invalid Command - Flushing Table Data **\n\n";

// How many declaration blocks the run wrote.
int Blocks(const ToolRun& run) {
  // Counts the opening marker of a block, so a table that was reported and dropped adds nothing.
  // Searching on from at + 1 is enough to leave the match just counted.
  int count = 0;
  for (std::size_t at = run.Declarations.find("{--- Start "); at != std::string::npos;
       at = run.Declarations.find("{--- Start ", at + 1)) {
    ++count;
  }
  return count;
}

// Zero times gives an empty string. The callers use it to build long INDEX lines and long runs of
// blank lines.
std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The cases fill this by position, so a new field must go at the end or every case list has to be
// changed.
struct DiagnosticCase {
  std::string Name;
  std::string Definition;
  std::string Screen;  // from the echo of line 1 on, without the completion lines
  // Expected number of generated tables over the whole definition, not just for the table that is
  // faulty.
  int Blocks;
};

const std::vector<DiagnosticCase> DiagnosticCases = {
    {"1: NAME inside a table", "~NAME A\r\n~NAME B two\r\nx\r\n~END\r\nafter\r\n",
     Echo(1, "~NAME A") + Echo(2, "~NAME B two") +
         Report("NAME COMMAND found before END COMMAND", "A") + Skip(3, "x") + Skip(4, "~END") +
         Echo(5, "after"),
     0},
    {"3: INDEX outside a table", "~INDEX a\r\nx\r\n~END\r\n",
     Echo(1, "~INDEX a") + Report("INDEX COMMAND not preceeded by SAVEALL COMMAND", "") +
         Skip(2, "x") + Skip(3, "~END"),
     0},
    {"4: FIELDS outside a table", "~FIELDS\r\na N\r\n~END\r\n",
     Echo(1, "~FIELDS") + Report("FIELDS COMMAND not preceeded by INDEX COMMAND", "") +
         Skip(2, "a N") + Skip(3, "~END"),
     0},
    {"5: command inside the field block",
     "~NAME T\r\n~FIELDS\r\na N\r\n~INDEX a\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~INDEX a") +
         Report("COMMAND RECORD other than END COMMAND found while processing field data", "T") +
         Skip(5, "b N") + Skip(6, "~END"),
     0},
    {"6: one-word field line", "~NAME T\r\n~FIELDS\r\na N\r\nlonely\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "lonely") +
         Report("Processing Field lonely: Too few parameters found", "T") + Skip(5, "b N") +
         Skip(6, "~END"),
     0},
    {"7: bad type letter", "~NAME T\r\n~FIELDS\r\nx Q\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "x Q") +
         Report("Processing Field x: Invalid type code", "T") + Skip(4, "~END"),
     0},
    {"7: bad length", "~NAME T\r\n~FIELDS\r\nname A 256 Name\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "name A 256 Name") +
         Report("Processing Field name: Invalid type code", "T") + Skip(4, "~END"),
     0},
    {"10: EOF inside the field block ends the definitions, no flush",
     "~NAME T\r\n~FIELDS\r\na N\r\n~EOF\r\nrest\r\n~END\r\nmore\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~EOF") +
         Report("Unexpected End-of-File Encountered", "T"),
     0},
    {"11: END of a block without fields is not flushed",
     "~NAME T\r\n~FIELDS\r\n~END\r\n~NAME U\r\n~FIELDS\r\nu N\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "~END") +
         Report("Field definition data not found or invalid", "T") + Echo(4, "~NAME U") +
         Echo(5, "~FIELDS") + Echo(6, "u N") + Echo(7, "~END"),
     1},
    {"11: END before any table is not flushed", "~END\r\n~NAME U\r\n~FIELDS\r\nu N\r\n~END\r\n",
     Echo(1, "~END") + Report("Field definition data not found or invalid", "") +
         Echo(2, "~NAME U") + Echo(3, "~FIELDS") + Echo(4, "u N") + Echo(5, "~END"),
     1},
    {"11 replaces 10 in a block without fields, no flush",
     "~NAME T\r\n~FIELDS\r\n~EOF\r\nx\r\n~END\r\nlast\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "~EOF") +
         Report("Field definition data not found or invalid", "T"),
     0},
    {"14: table name that is no Pascal identifier",
     "~NAME CUST.DB Customers\r\n~FIELDS\r\na N\r\n~END\r\nafter\r\n",
     Echo(1, "~NAME CUST.DB Customers") +
         Report("NAME COMMAND table name is not a valid Pascal identifier", "CUST.DB") +
         Skip(2, "~FIELDS") + Skip(3, "a N") + Skip(4, "~END") + Echo(5, "after"),
     0},
    {"15: a table name used by a generated table, ignoring letter case",
     "~NAME Cust\r\n~FIELDS\r\na N\r\n~END\r\n~NAME CUST Again\r\n~FIELDS\r\nb N\r\n~END\r\n"
     "after\r\n",
     Echo(1, "~NAME Cust") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~END") +
         Echo(5, "~NAME CUST Again") +
         Report("NAME COMMAND table name already used by an earlier table", "CUST") +
         Skip(6, "~FIELDS") + Skip(7, "b N") + Skip(8, "~END") + Echo(9, "after"),
     1},
    {"15: two empty table names",
     "~NAME\r\n~FIELDS\r\na N\r\n~END\r\n~NAME\r\n~FIELDS\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~END") + Echo(5, "~NAME") +
         Report("NAME COMMAND table name already used by an earlier table", "") +
         Skip(6, "~FIELDS") + Skip(7, "b N") + Skip(8, "~END"),
     1},
    {"15: a terminated table's name does not count",
     "~NAME T\r\n~FIELDS\r\nx Q\r\n~END\r\n~NAME t\r\n~FIELDS\r\nu N\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "x Q") +
         Report("Processing Field x: Invalid type code", "T") + Skip(4, "~END") +
         Echo(5, "~NAME t") + Echo(6, "~FIELDS") + Echo(7, "u N") + Echo(8, "~END"),
     1},
    {"14 is checked before 15",
     "~NAME A\r\n~FIELDS\r\na N\r\n~END\r\n~NAME A.DB\r\n~FIELDS\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~END") +
         Echo(5, "~NAME A.DB") +
         Report("NAME COMMAND table name is not a valid Pascal identifier", "A.DB") +
         Skip(6, "~FIELDS") + Skip(7, "b N") + Skip(8, "~END"),
     1},
    {"unknown command between NAME and END: the next NAME is diagnostic 1",
     "~NAME A\r\n~BOGUS\r\nx\r\n~END\r\n~NAME B\r\n~FIELDS\r\nb N\r\n~END\r\nlast\r\n",
     Echo(1, "~NAME A") + Echo(2, "~BOGUS") + InvalidCommand + Skip(3, "x") + Skip(4, "~END") +
         Echo(5, "~NAME B") + Report("NAME COMMAND found before END COMMAND", "A") +
         Skip(6, "~FIELDS") + Skip(7, "b N") + Skip(8, "~END") + Echo(9, "last"),
     0},
    {"unknown command in the field block: the next NAME is diagnostic 5",
     "~NAME A\r\n~FIELDS\r\na N\r\n~BOGUS\r\n~END\r\n~NAME B\r\n~FIELDS\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~BOGUS") + InvalidCommand +
         Skip(5, "~END") + Echo(6, "~NAME B") +
         Report("COMMAND RECORD other than END COMMAND found while processing field data", "A") +
         Skip(7, "~FIELDS") + Skip(8, "b N") + Skip(9, "~END"),
     0},
    {"first table faulty, second generated",
     "~NAME A\r\n~FIELDS\r\nx\r\n~END\r\n~NAME B\r\n~FIELDS\r\nb N\r\n~END\r\n",
     Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "x") +
         Report("Processing Field x: Too few parameters found", "A") + Skip(4, "~END") +
         Echo(5, "~NAME B") + Echo(6, "~FIELDS") + Echo(7, "b N") + Echo(8, "~END"),
     1},
    {"a flush stops at ~ENDING but not at ~ END",
     "~NAME T\r\n~FIELDS\r\nx Q\r\n~ END\r\n~ENDING\r\n~NAME U\r\n~FIELDS\r\nu N\r\n~END\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "x Q") +
         Report("Processing Field x: Invalid type code", "T") + Skip(4, "~ END") +
         Skip(5, "~ENDING") + Echo(6, "~NAME U") + Echo(7, "~FIELDS") + Echo(8, "u N") +
         Echo(9, "~END"),
     1},
    {"a flush that reaches ~EOF ends the run there",
     "~NAME T\r\n~FIELDS\r\nx Q\r\n~eof\r\nlast\r\n",
     Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "x Q") +
         Report("Processing Field x: Invalid type code", "T") + Skip(4, "~eof"),
     0},
};

// Compares the complete screen text from the first echo on, so an extra message, a missing skip or
// a wrong order fails as well as a wrong wording.
TEST(RunTool, ReportsEachDiagnosticAndFlushesTheTable) {
  for (const DiagnosticCase& c : DiagnosticCases) {
    ToolRun run = RunOnText(c.Definition);
    // A faulty definition is not a failed run: the tool reports, carries on and still ends with
    // status 0.
    EXPECT_EQ(run.Status, 0) << c.Name;
    EXPECT_EQ(FromFirstEcho(run.Screen), WithCompletion(c.Screen)) << c.Name;
    EXPECT_EQ(Blocks(run), c.Blocks) << c.Name;
  }
}

// The other tests look at the Screen text; this one pins the raw bytes, where the bell and the
// exact line ends can be seen.
TEST(RunTool, WritesTheReportWithItsBellAndLineEnds) {
  ToolRun run = RunOnText("~NAME T\r\n~FIELDS\r\nlonely\r\n~END\r\n");
  // The bell comes after the blank line and directly before the asterisks. After "Terminated"
  // there is a bare line feed and then a full line end, so a change that makes all line ends alike
  // breaks this expectation.
  EXPECT_NE(run.Raw.find("   3 lonely\r\n"
                         "\r\n\a*** Processing Field lonely: Too few parameters found ***\r\n\r\n"
                         "Processing for T Terminated\n\r\n"
                         "   4 SKIPPING  --->  ~END\r\n"
                         "\r\nParadox Table(s) Generation Completed\r\n\r\n"),
            std::string::npos)
      << run.Raw;
  // The run opens with two blank lines, written as carriage return and line feed pairs.
  EXPECT_EQ(run.Raw.compare(0, 4, "\r\n\r\n"), 0);
}

// One field over the limit of 128 ends the whole table, not just the surplus field.
TEST(RunTool, ReportsField129) {
  std::string definition = "~NAME T\r\n~FIELDS\r\n";
  for (int i = 1; i <= 129; ++i) definition += Numbered("f", i) + " N\r\n";
  definition += "after N\r\n~END\r\n";
  ToolRun run = RunOnText(definition);
  EXPECT_NE(run.Screen.find(Echo(131, "f129 N") +
                            Report("Processing Field f129: Too many fields, 128 allowed", "T") +
                            Skip(132, "after N") + Skip(133, "~END")),
            std::string::npos);
  // The 128 fields accepted before the report are dropped with the table.
  EXPECT_EQ(Blocks(run), 0);
}

// The limit counts requests and not different names: each key here is the same k, and k is a real
// field.
TEST(RunTool, ReportsIndexRequest129) {
  std::string twenty = "~INDEX" + Repeated(" k", 20) + "\r\n";
  std::string definition = "~NAME T\r\n" + Repeated(twenty, 7) + "~FIELDS\r\nk N\r\n~END\r\n";
  ToolRun run = RunOnText(definition);
  // The seventh INDEX line (line 8) passes 128 requests.
  EXPECT_NE(run.Screen.find(Echo(8, twenty.substr(0, twenty.size() - 2)) +
                            Report("INDEX COMMAND lists more than 128 key fields", "T") +
                            Skip(9, "~FIELDS") + Skip(10, "k N") + Skip(11, "~END")),
            std::string::npos);
  EXPECT_EQ(Blocks(run), 0);
}

// The counterpart of the two tests above: the limit itself must still pass, for fields and keys
// together.
TEST(RunTool, AcceptsExactly128FieldsAndKeys) {
  std::string definition = "~NAME T\r\n";
  std::string fields;
  for (int line = 0; line < 8; ++line) {
    definition += "~INDEX";
    // Spreads the keys over eight lines of 16, which also shows that INDEX lines add up. The last
    // one is 7 * 16 + 16 = 128.
    for (int i = 1; i <= 16; ++i) definition += " " + Numbered("f", line * 16 + i);
    definition += "\r\n";
  }
  definition += "~FIELDS\r\n";
  for (int i = 1; i <= 128; ++i) definition += Numbered("f", i) + " N\r\n";
  ToolRun run = RunOnText(definition + "~END\r\n");
  // No report was raised. A warning about an unmatched key has only two asterisks and would not
  // show here; the key count checked below covers that.
  EXPECT_EQ(run.Screen.find("***"), std::string::npos);
  EXPECT_EQ(Blocks(run), 1);
  EXPECT_NE(run.Declarations.find("TTblPkCntC   = 128"), std::string::npos);
  EXPECT_NE(run.Declarations.find("{128*}"), std::string::npos);
}

// Each definition has one END more than its table needs. That END comes after the fault, when
// fields of the table have already been accepted, and must not turn them into a block.
TEST(RunTool, NeverGeneratesATableReportedAsTerminated) {
  const struct {
    const char* Definition;
    int Blocks;
  } cases[] = {
      {"~NAME A\r\n~FIELDS\r\nx N\r\ny Q\r\n~END\r\n~END\r\n", 0},
      {"~NAME A\r\n~FIELDS\r\nx N\r\n~EOF\r\n~END\r\n~END\r\n", 0},
      {"~NAME A\r\n~FIELDS\r\nx N\r\n~END\r\n~INDEX x\r\n~END\r\n~END\r\n", 1},
  };
  // The first and last positions of "Terminated" agree when the word occurs once; a second report
  // would set them apart.
  for (const auto& c : cases) {
    ToolRun run = RunOnText(c.Definition);
    // The third case expects 1 because its table was complete before the stray INDEX; the report
    // that follows does not take back a block already written.
    EXPECT_EQ(Blocks(run), c.Blocks) << c.Definition;
    // The END that follows the flush ends nothing and raises nothing more.
    EXPECT_EQ(run.Screen.find("Terminated"), run.Screen.rfind("Terminated")) << c.Definition;
  }
}

// A second block would declare every identifier of the first again.
TEST(RunTool, ASecondEndAfterAGeneratedTableWritesNothing) {
  // Key zz matches no field, so the first END also gives a warning. If a later END went through
  // the table again, the warning would appear twice.
  ToolRun run = RunOnText("~NAME A\r\n~INDEX x zz\r\n~FIELDS\r\nx N\r\n~END\r\n~END\r\n~END\r\n");
  EXPECT_EQ(Blocks(run), 1);
  // Echoed like any line: no block, no second key warning, no diagnostic.
  EXPECT_EQ(FromFirstEcho(run.Screen),
            WithCompletion(Echo(1, "~NAME A") + Echo(2, "~INDEX x zz") + Echo(3, "~FIELDS") +
                           Echo(4, "x N") + Echo(5, "~END") +
                           "\n** Requested Index Field 'zz' NOT Found in Field Name List **\n"
                           "   Index Request Ignored\n\n" +
                           Echo(6, "~END") + Echo(7, "~END")));
  // A NAME starts a new table, which its END generates.
  run = RunOnText(
      "~NAME A\r\n~FIELDS\r\nx N\r\n~END\r\n~END\r\n~NAME B\r\n~FIELDS\r\ny N\r\n~END\r\n");
  // The surplus END between the tables leaves nothing behind that stops B from being generated.
  EXPECT_EQ(Blocks(run), 2);
}

// The mark set by the fault in A lasts over the flush, and the next NAME has to lift it; otherwise
// B would be dropped too.
TEST(RunTool, NameClearsTheTerminatedMark) {
  ToolRun run = RunOnText(
      "~NAME A\r\n~FIELDS\r\nx Q\r\n~END\r\n~NAME B\r\n~FIELDS\r\nb N\r\n~END\r\n~END\r\n");
  EXPECT_EQ(Blocks(run), 1);
  // The declared identifiers start with the table name, so this shows that the one block belongs
  // to B, and the next check that nothing of A was written.
  EXPECT_NE(run.Declarations.find("BTblFldCntC"), std::string::npos);
  EXPECT_EQ(run.Declarations.find("ATbl"), std::string::npos);
}

TEST(RunTool, EofAfterAGeneratedTableEndsTheRun) {
  ToolRun run = RunOnText("~NAME A\r\n~FIELDS\r\nx N\r\n~END\r\n~EOF\r\nnever read\r\n");
  // The line after ~EOF is neither echoed nor skipped. No report appears either, since the END had
  // already closed the table.
  EXPECT_EQ(FromFirstEcho(run.Screen),
            WithCompletion(Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "x N") +
                           Echo(4, "~END") + Echo(5, "~EOF")));
  EXPECT_EQ(Blocks(run), 1);
}

TEST(RunTool, EofInsideAGeneratedBlockEndsTheRunAfterItsTurn) {
  // The field block's EOF raises 10 when fields are present; a block that
  // ends on END and an EOF on the next line end the run without a report.
  ToolRun run = RunOnText("~NAME A\r\n~FIELDS\r\nx N\r\n~END\r\n~eof\r\n~NAME B\r\n");
  // The lower-case ~eof is taken as the command, and no table is open when it is met.
  EXPECT_EQ(run.Screen.find("***"), std::string::npos);
  EXPECT_EQ(run.Screen.find("~NAME B"), std::string::npos);
}

// A ~EOF line ends the definitions wherever it is read: nothing after it is
// read or echoed, whatever it follows. An old table kept after it is never
// generated.
TEST(RunTool, EofEndsTheDefinitionsWhereverItIsRead) {
  // Appended to each case below. It is a complete and valid table, so it would add a block and its
  // name to the declarations if reading went on past the EOF line.
  const std::string Old = "~NAME Old1 d1\r\n~FIELDS\r\nA N\r\n~END\r\n";
  // What follows the EOF line depends on the table state. With no table open, or one already
  // reported, nothing more is said. An unknown command flushes lines but leaves the table open, so
  // an EOF met by that flush still brings the report for T. Outside a table the same flush ends
  // silently.
  const DiagnosticCase cases[] = {
      {"the first command: nothing to report", "~EOF\r\n" + Old, Echo(1, "~EOF"), 0},
      {"after a table skipped for a field line of one word",
       "~NAME T t\r\n~FIELDS\r\nX\r\n~END\r\n~EOF\r\n" + Old,
       Echo(1, "~NAME T t") + Echo(2, "~FIELDS") + Echo(3, "X") +
           Report("Processing Field X: Too few parameters found", "T") + Skip(4, "~END") +
           Echo(5, "~EOF"),
       0},
      {"after a table whose END found no fields", "~NAME T\r\n~FIELDS\r\n~END\r\n~EOF\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "~END") +
           Report("Field definition data not found or invalid", "T") + Echo(4, "~EOF"),
       0},
      {"after a generated table", "~NAME T\r\n~FIELDS\r\na N\r\n~END\r\n~EOF\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~END") + Echo(5, "~EOF"),
       1},
      {"in a table before its FIELDS: diagnostic 11, no flush",
       "~NAME T\r\n~INDEX a\r\n~ EOF\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~INDEX a") + Echo(3, "~ EOF") +
           Report("Field definition data not found or invalid", "T"),
       0},
      {"met by the flush of a NAME before END", "~NAME T\r\n~NAME U\r\nx\r\n~EOF\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~NAME U") +
           Report("NAME COMMAND found before END COMMAND", "T") + Skip(3, "x") + Skip(4, "~EOF"),
       0},
      {"met by the flush of an unknown command outside a table", "~BOGUS\r\n~EOF\r\n" + Old,
       Echo(1, "~BOGUS") + InvalidCommand + Skip(2, "~EOF"), 0},
      {"met by the flush of an unknown command in a table: the open table is reported",
       "~NAME T\r\n~BOGUS\r\nx\r\n~Eof\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~BOGUS") + InvalidCommand + Skip(3, "x") + Skip(4, "~Eof") +
           Report("Unexpected End-of-File Encountered", "T"),
       0},
      {"met by the flush of an unknown command in a field block",
       "~NAME T\r\n~FIELDS\r\na N\r\n~BOGUS\r\n~EOF\r\n" + Old,
       Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "~BOGUS") +
           InvalidCommand + Skip(5, "~EOF") + Report("Unexpected End-of-File Encountered", "T"),
       0},
  };
  for (const DiagnosticCase& c : cases) {
    ToolRun run = RunOnText(c.Definition);
    EXPECT_EQ(run.Status, 0) << c.Name;
    EXPECT_EQ(FromFirstEcho(run.Screen), WithCompletion(c.Screen)) << c.Name;
    EXPECT_EQ(Blocks(run), c.Blocks) << c.Name;
    // Checked apart from the block count, so that a failure names the old table even when the
    // counts happen to agree.
    EXPECT_EQ(run.Declarations.find("Old1"), std::string::npos) << c.Name;
  }
}

// Here the file simply stops, with no ~EOF line. The message is the same with or without fields,
// unlike an ~EOF line in an empty field block, which is reported as missing field data.
TEST(RunTool, ReportsATableStillOpenAtTheEndOfTheFile) {
  const struct {
    std::string Definition;
    std::string Screen;
  } cases[] = {
      {"~NAME T\r\n~FIELDS\r\na N\r\n", Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N")},
      {"~NAME T\r\n~FIELDS\r\na N\r\n\r\n* c\r\n",
       Echo(1, "~NAME T") + Echo(2, "~FIELDS") + Echo(3, "a N") + Echo(4, "") + Echo(5, "* c")},
      {"~NAME T\r\n~FIELDS\r\n", Echo(1, "~NAME T") + Echo(2, "~FIELDS")},
      {"~NAME T Title\r\n", Echo(1, "~NAME T Title")},
      {"~NAME T\r\n~FIELDS\r\na N\r\n~BOGUS\r\nz N\r\n", Echo(1, "~NAME T") + Echo(2, "~FIELDS") +
                                                             Echo(3, "a N") + Echo(4, "~BOGUS") +
                                                             InvalidCommand + Skip(5, "z N")},
  };
  // The report must come after the last echo or skip and before the completion lines. The second
  // case shows that blank and comment lines are still echoed on the way to the end of the file.
  for (const auto& c : cases) {
    ToolRun run = RunOnText(c.Definition);
    EXPECT_EQ(FromFirstEcho(run.Screen),
              WithCompletion(c.Screen + Report("Unexpected End-of-File Encountered", "T")))
        << c.Definition;
    // Fields already read are not enough: without its END a table is not generated.
    EXPECT_EQ(Blocks(run), 0);
  }
}

// Plain text, comments and blank lines are numbered and echoed alike. Blanks at the end of a line
// are dropped from the echo, while those at its start stay.
TEST(RunTool, EchoesADefinitionWithoutCommandsAndWritesNothing) {
  ToolRun run = RunOnText("hello\r\n* comment\r\n\r\n  indented  \r\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(FromFirstEcho(run.Screen), WithCompletion(Echo(1, "hello") + Echo(2, "* comment") +
                                                      Echo(3, "") + Echo(4, "  indented")));
  // The declaration file is still produced, only empty; a run without tables is not an error.
  EXPECT_TRUE(run.DeclarationsWritten);
  EXPECT_EQ(run.Declarations, "");
}

// Covers the whole screen, with the opening lines that the other tests cut off. The paths are
// shown in capitals although the files are read and written under their lower-case names.
TEST(RunTool, WritesNothingForADefinitionWithoutCommands) {
  MemoryFileSystem disk;
  disk.Files["a.pdf"] = "hello\r\n";
  PlainRun run = RunPlain({"a.pdf", "a.ptd"}, disk);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(disk.Files["a.ptd"], "");
  EXPECT_EQ(run.Screen,
            "\n\nInput  File Path: A.PDF\nOutput File Path: A.PTD\n\n"
            "   1 hello\n\nParadox Table(s) Generation Completed\n\n");
}

TEST(RunTool, EchoesOneLineForAnEmptyFile) {
  ToolRun run = RunOnText("");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(FromFirstEcho(run.Screen), WithCompletion(Echo(1, "")));
  EXPECT_EQ(run.Declarations, "");
}

// A SAVEALL before the first NAME is accepted without a report but does not carry over into the
// table. Inside the table it works in lower case and with further words after it.
TEST(RunTool, SaveAllCountsOnlyAfterName) {
  ToolRun before = RunOnText("~SAVEALL\r\n~NAME A\r\n~FIELDS\r\nx N\r\n~END\r\n");
  EXPECT_NE(before.Declarations.find("ATblSaveAll  = False"), std::string::npos);
  ToolRun after = RunOnText("~NAME A\r\n~saveall please\r\n~FIELDS\r\nx N\r\n~END\r\n");
  EXPECT_NE(after.Declarations.find("ATblSaveAll  = True"), std::string::npos);
  EXPECT_EQ(before.Screen.find("***"), std::string::npos);
}

// Keys are matched without regard to letter case. The warning can only come after END, when the
// field list is complete, and it quotes the key as it was requested.
TEST(RunTool, WarnsAboutUnmatchedKeysOnTheScreen) {
  ToolRun run = RunOnText(
      "~NAME CUST\r\n~INDEX custno zip date\r\n~FIELDS\r\nCUSTNO N\r\nNAME A 30\r\nDATE D\r\n"
      "~END\r\n");
  EXPECT_EQ(FromFirstEcho(run.Screen),
            WithCompletion(Echo(1, "~NAME CUST") + Echo(2, "~INDEX custno zip date") +
                           Echo(3, "~FIELDS") + Echo(4, "CUSTNO N") + Echo(5, "NAME A 30") +
                           Echo(6, "DATE D") + Echo(7, "~END") +
                           "\n** Requested Index Field 'zip' NOT Found in Field Name List **\n"
                           "   Index Request Ignored\n\n"));
  // The list holds field positions in the order requested: custno is field 1, date is field 3, and
  // zip is left out instead of leaving a gap.
  EXPECT_NE(run.Declarations.find(Dots("··CUSTTblPKL······:·Array[1..CUSTTblPkCntC]·of·Word·=·"
                                       "(1,3);\n")),
            std::string::npos);
}

TEST(RunTool, EscEndsTheRunInAnOrderlyWay) {
  // One poll per main-loop turn: Esc at the second poll leaves line 2 unread.
  ToolRun early = RunOnText("a\r\nb\r\nc\r\n", 2);
  // Stopping with Esc counts as a normal end: status 0, and the completion lines are still
  // written.
  EXPECT_EQ(early.Status, 0);
  EXPECT_EQ(FromFirstEcho(early.Screen), WithCompletion(Echo(1, "a")));

  // Polls: NAME A, FIELDS, a N, END, the block's last test; NAME B, FIELDS,
  // then the field block's first poll sees Esc.
  const std::string two =
      "~NAME A\r\n~FIELDS\r\na N\r\n~END\r\n~NAME B\r\n~FIELDS\r\nb N\r\n~END\r\n";
  // Table A uses five polls, NAME B and FIELDS two more, so the eighth falls before the line "b
  // N", which is never echoed.
  ToolRun inBlock = RunOnText(two, 8);
  EXPECT_EQ(inBlock.Status, 0);
  EXPECT_EQ(FromFirstEcho(inBlock.Screen),
            WithCompletion(Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "a N") +
                           Echo(4, "~END") + Echo(5, "~NAME B") + Echo(6, "~FIELDS")));
  // The output is kept after Esc: A was finished and stays in the file, while B leaves no trace in
  // it.
  EXPECT_TRUE(inBlock.DeclarationsWritten);
  EXPECT_EQ(Blocks(inBlock), 1);
  EXPECT_NE(inBlock.Declarations.find("ATblFldCntC"), std::string::npos);
}

// The keyboard is polled between lines that yield no record too: an Esc in
// a stretch of comment lines or in a skip stops the run with the same
// outcome as one seen by the main loop, the table being read not generated.
TEST(RunTool, EscBetweenCommentLinesStopsTheRunBeforeTheTableCloses) {
  // Polls: NAME, FIELDS, the block's first, after "a N"; then one before
  // each further comment line, the second of which sees Esc.
  ToolRun run = RunOnText("~NAME A\r\n~FIELDS\r\na N\r\n* c1\r\n* c2\r\n* c3\r\n~END\r\n", 6);
  // The first four polls go up to the one after "a N", the fifth comes before "* c2" and the sixth
  // before "* c3", so c3 stays unread.
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(FromFirstEcho(run.Screen),
            WithCompletion(Echo(1, "~NAME A") + Echo(2, "~FIELDS") + Echo(3, "a N") +
                           Echo(4, "* c1") + Echo(5, "* c2")));
  // The table had a valid field, but its END was never reached. Unlike a file that stops inside a
  // table, Esc brings no report about the open table.
  EXPECT_EQ(Blocks(run), 0);
}

TEST(RunTool, EscDuringASkipStopsTheRun) {
  // Polls: NAME, ~BOGUS; then one after each line skipped.
  ToolRun run = RunOnText(
      "~NAME A\r\n~BOGUS\r\nx\r\ny\r\nz\r\n~END\r\n~NAME B\r\n~FIELDS\r\n"
      "b N\r\n~END\r\n",
      4);
  // Poll 3 follows the skipped x and poll 4 the skipped y, so z is neither read nor shown. The
  // flush ends there and does not go on to look for the END.
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(FromFirstEcho(run.Screen),
            WithCompletion(Echo(1, "~NAME A") + Echo(2, "~BOGUS") + InvalidCommand + Skip(3, "x") +
                           Skip(4, "y")));
  EXPECT_EQ(Blocks(run), 0);
}

// The numbers must not wrap where a signed 16-bit count would. The width of four in NumStr is a
// minimum, so five digits are printed in full.
TEST(RunTool, EchoesLineNumbersPast32767InFull) {
  // The blank lines take numbers 1 to 32767, which puts NAME on 32768.
  std::string definition = Repeated("\r\n", 32767) + "~NAME T\r\n~FIELDS\r\nx Q\r\n~END\r\n";
  ToolRun run = RunOnText(definition);
  EXPECT_NE(
      run.Screen.find(Echo(32768, "~NAME T") + Echo(32769, "~FIELDS") + Echo(32770, "x Q") +
                      Report("Processing Field x: Invalid type code", "T") + Skip(32771, "~END")),
      std::string::npos);
}

// The definition mixes all three line ends: the pair, a line feed alone and a carriage return
// alone.
TEST(RunTool, ReadsAcrossSmallReads) {
  MemoryFileSystem whole;
  whole.Files[DefinitionName] =
      "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
      "CUSTNO N Customer number\nNAME A 30 Customer name\r~END\r\n";
  // Copied before either run, so both start from the same disk.
  MemoryFileSystem bytes = whole;
  // With one byte for each read, the two halves of a line end arrive in different reads and must
  // still count as one end; a second count would shift the echoed numbers.
  bytes.ReadChunk = 1;
  ToolRun a = RunOnDisk(whole);
  ToolRun b = RunOnDisk(bytes);
  EXPECT_EQ(a.Screen, b.Screen);
  EXPECT_EQ(a.Declarations, b.Declarations);
  // Rules out that the runs agree only because both wrote nothing. It also needs the lone carriage
  // return to end its line, or ~END would be part of the NAME field's line.
  EXPECT_EQ(Blocks(b), 1);
}

// I/O failures: the error line is the last thing the run writes.
const std::regex ErrorLine("Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4}\\.");

// The error number serves both as the exit status and, padded to three digits, as the number in
// the error line.
TEST(RunTool, MissingDefinitionFileEndsWithItsErrorNumber) {
  MemoryFileSystem disk;
  ToolRun run = RunOnDisk(disk);
  EXPECT_EQ(run.Status, 2);
  std::string last = LastLine(run.Screen);
  EXPECT_TRUE(std::regex_match(last, ErrorLine)) << last;
  EXPECT_EQ(last.substr(0, 17), "Runtime error 002");
  // The extra character is the closing newline: nothing may follow the error line.
  EXPECT_EQ(run.Screen.substr(run.Screen.size() - last.size() - 1), last + "\n");
  // The run stops at the definition file, before any declaration output exists.
  EXPECT_FALSE(run.DeclarationsWritten);
}

TEST(RunTool, IoFailuresAreReportedAtOncePerCheckSite) {
  // 400 tables give more than 21,000 bytes, so reading in pieces of 977 takes over twenty reads
  // and the tenth, which one case makes fail, does take place.
  std::string definition;
  for (int t = 0; t < 400; ++t) {
    definition +=
        "~NAME " + Numbered("T", t) + " Table\r\n~FIELDS\r\nID N Key\r\nCODE A 12\r\n~END\r\n";
  }
  const struct {
    std::string Name;
    FileOp Kind;
    // Counts operations of the one kind, starting at 1. Both files count as opens, so Open 1 is
    // the definition file and Open 2 the creation of the declaration file.
    int At;
    // The error the disk is told to give. Status below is what the run must make of it: opens and
    // closes pass the number on, while a failed read becomes 100 and a failed write 101, whatever
    // the disk said.
    int Error;
    int Status;
  } cases[] = {
      {"open of the definition file", FileOp::Open, 1, 3, 3},
      {"creation of the declaration file", FileOp::Open, 2, 13, 13},
      {"first read", FileOp::Read, 1, 5, 100},
      {"a later read", FileOp::Read, 10, 5, 100},
      {"first write", FileOp::Write, 1, 28, 101},
      {"close of the definition file", FileOp::Close, 1, 5, 5},
  };
  std::vector<std::string> places;
  for (const auto& c : cases) {
    MemoryFileSystem disk;
    disk.Files[DefinitionName] = definition;
    disk.ReadChunk = 977;
    disk.FailKind = c.Kind;
    disk.FailAt = c.At;
    disk.FailError = c.Error;
    ToolRun run = RunOnDisk(disk);
    EXPECT_EQ(run.Status, c.Status) << c.Name;
    std::string last = LastLine(run.Screen);
    // Has to be an ASSERT: the fixed offsets used below are only valid on a line of this form, and
    // substr throws when its start lies beyond the end.
    ASSERT_TRUE(std::regex_match(last, ErrorLine)) << c.Name << ": " << last;
    // "Runtime error " is 14 characters long, so the three digits start at offset 14.
    EXPECT_EQ(last.substr(14, 3), std::string(NumStr(c.Status, 3, '0').View())) << c.Name;
    // Looks one character further back than the line itself, to make sure that the error starts on
    // a line of its own and is not stuck to earlier output.
    EXPECT_EQ(run.Screen.substr(run.Screen.size() - last.size() - 2), "\n" + last + "\n") << c.Name;
    // The close is left out because the completion lines may already be on the screen by then.
    if (c.Kind != FileOp::Close) {
      EXPECT_EQ(run.Screen.find("Generation Completed"), std::string::npos) << c.Name;
    }
    // Holds for the failed close too: although all the tables had been read by then, no
    // declaration file is left behind.
    EXPECT_FALSE(run.DeclarationsWritten) << c.Name;
    EXPECT_FALSE(disk.AnyOpen()) << c.Name;
    // With " at " after the digits the place starts at offset 21, and its nine characters are two
    // groups of four hex digits and the colon.
    places.push_back(last.substr(21, 9));
  }
  // Each check site has its own place (the two reads share one site).
  std::vector<std::string> distinct = {places[0], places[1], places[2], places[4], places[5]};
  // std::unique finds only equal neighbours, so the places are sorted first. It returns the end of
  // the range when there are no duplicates.
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

// The files the dialogue chose are the ones the run reads and writes.
constexpr const char* ChosenDefinitions =
    "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
    "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n";

TEST(RunTool, ReadsTheDefinitionFromStandardInputAfterTwoEmptyAnswers) {
  MemoryFileSystem disk;
  disk.WorkDir = "/work";
  disk.Files[""] = ChosenDefinitions;
  // Without arguments both paths are asked for, and the two newlines answer each prompt with an
  // empty line.
  PlainRun run = RunPlain({}, disk, "\n\n");
  EXPECT_EQ(run.Status, 0);
  // An empty output answer leaves just the extension, placed in the working directory. The screen
  // shows that path in capitals, the file keeps the directory as it is.
  EXPECT_NE(disk.Files["/work/.PTD"].find("CUSTTblName"), std::string::npos);
  // rfind with position 0 is a test for the start of the text. The expected text has an Output
  // line but no Input File Path line.
  EXPECT_EQ(run.Screen.rfind("\n\nEnter Input  File Path/Name:  \nEnter Output File Path/Name:  \n"
                             "Output File Path: /WORK/.PTD\n\n   1 ~NAME CUST",
                             0),
            0u);
}

// The argument has neither the extension nor the letter case of the files on disk; both files must
// be found under the names they have there.
TEST(RunTool, OpensAndCreatesTheHostNames) {
  MemoryFileSystem disk;
  disk.WorkDir = "/work";
  disk.Files["/work/Data/Cust.Pdf"] = ChosenDefinitions;
  // Lies there beforehand, so the run has to write into this file and not create a second one that
  // differs only in case.
  disk.Files["/work/Data/cust.ptd"] = "old";
  EXPECT_EQ(RunPlain({"DATA/CUST"}, disk).Status, 0);
  EXPECT_NE(disk.Files["/work/Data/cust.ptd"].find("CUSTTblName"), std::string::npos);
  // Still two files: no DATA/CUST.PTD or the like was added beside the existing one.
  EXPECT_EQ(disk.Files.size(), 2u);
}

}  // namespace
