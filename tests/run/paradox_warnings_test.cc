// SPDX-License-Identifier: MIT
// The check against Paradox's own rules (--paradox): for every rule a
// definition that breaks it and one that just keeps it, as the quiet run's
// lines give them; the screen's framed form; and a run without the option
// that shows nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/tool_run.h"

namespace {

// What one in-memory run of the tool leaves behind, gathered so that a test can compare two runs
// that differ in a single option.
struct Checked {
  // The run's exit status. The -1 only stands until RunTool returns; the tests here expect 0 or
  // StrictStatus.
  int Status = -1;
  // The one-line diagnostics. They are collected only when the run is quiet, as no sink is handed
  // over otherwise, and the text then stays empty.
  std::string Lines;
  // The screen after PlainText, without the bell and with plain line ends. A test that needs the
  // bell or the carriage returns has to read the console's Raw text itself.
  std::string Screen;
  std::string Declarations;
};

// Runs the tool once over `definition` on a new disk, console and sink, so no call sees what an
// earlier one left. The defaults give a quiet, non-strict run, the form whose lines the case
// tables spell out; pass quiet as false to look at the screen instead.
Checked RunChecked(const std::string& definition, bool paradox, bool quiet = true,
                   bool strict = false) {
  MemoryFileSystem disk;
  // The definition has to be on the disk before RunTool is called, under the same name that is
  // passed as the first argument.
  disk.Files[DefinitionName] = definition;
  RecordingConsole screen;
  StringSink lines;
  // The options are filled by position: the quiet sink comes first, strict third and paradox
  // fourth. Strict and paradox are both bools, so exchanging them would still compile and would
  // test the wrong option.
  RunOptions options{quiet ? &lines : nullptr, nullptr, strict, paradox, false, {}};
  Checked run;
  // The declaration file is named explicitly, so that its text can be fetched from the disk under
  // that name afterwards.
  run.Status = RunTool({DefinitionName, DeclarationName}, screen, disk, options);
  run.Lines = lines.Text;
  run.Screen = PlainText(screen.Raw);
  run.Declarations = disk.Files[DeclarationName];
  return run;
}

std::string Table(const std::string& name, const std::string& index, const std::string& fields) {
  // An empty index leaves the whole INDEX line out rather than giving an empty one. `fields` must
  // end with its own line end, because ~END is appended straight after it.
  return "~NAME " + name + "\r\n" + (index.empty() ? "" : "~INDEX " + index + "\r\n") +
         "~FIELDS\r\n" + fields + "~END\r\n";
}

// `count` fields named PREFIX1.. of the line's rest `type`, each on its line.
std::string Fields(const std::string& prefix, int count, const std::string& type) {
  std::string text;
  // Fields("f", 2, "A 255") gives the lines "f1 A 255" and "f2 A 255". Each ends in CR LF, as
  // Table needs, so results can also be joined with + to mix field types in one table.
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + " " + type + "\r\n";
  return text;
}

// The key list that goes with Fields: Names("f", 3) is "f1 f2 f3". Used with the same prefix, key
// n is field n, so long key lists keep the rule on key order and a case can break another rule
// alone.
std::string Names(const std::string& prefix, int count) {
  std::string text;
  // The blank goes before each name but the first, so the list has no blank at its end that would
  // lengthen the INDEX line.
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " " : "") + prefix + std::to_string(i);
  return text;
}

// The start of each expected quiet line, before the line number. It has to be defined above the
// case tables: they are built from it at start-up, and objects of one source file are initialised
// in the order of their definitions.
const std::string W = "defs.pdf:";

// One definition and the exact quiet output it must give. The record-size cases further down use
// the same type.
struct RuleCase {
  // Shown through SCOPED_TRACE when an expectation fails, which is how a failing row is found,
  // since the tests loop over the whole table.
  const char* What;
  std::string Definition;
  // The complete output, not an extract. A definition that breaks two rules must list both
  // warnings in the order they are given, as the 79-character table name does: once for the cut to
  // 78, once for the limit of 8.
  std::string Lines;  // with --paradox -q; empty: the definition keeps every rule
};

// Limits are tested in pairs, one step apart. For the record, 16 fields of 255 bytes make 4080; a
// number (8) and a short (2) bring it to 4090, which fits, while $ (8), S (2) and D (4) bring it
// to 4094. For the key, 5 times 255 plus 90 is 1365, and with 91 it is 1366. For the line, "~INDEX
// a", 246 blanks and "b" are 8 + 246 + 1 = 255 characters.
const RuleCase RuleCases[] = {
    {"1 breaks: a key on field 2 alone", Table("T", "b", "a N\r\nb N\r\n"),
     W + "2: warning: Key b of table T: it is field 2, but a Paradox primary key is the "
         "table's first fields in order, so this key must be field 1\n"},
    {"1 keeps: the first two fields, in order", Table("T", "A B", "a N\r\nb N\r\nc N\r\n"), ""},
    {"1 breaks: the first two fields, the wrong way round", Table("T", "b a", "a N\r\nb N\r\n"),
     W +
         "2: warning: Key b of table T: it is field 2, but a Paradox primary key is the "
         "table's first fields in order, so this key must be field 1\n" +
         W +
         "2: warning: Key a of table T: it is field 1, but a Paradox primary key is the "
         "table's first fields in order, so this key must be field 2\n"},
    {"2 breaks: 17 keys", Table("T", Names("f", 17), Fields("f", 17, "N")),
     W + "2: warning: Key f17 of table T: the 17th key field, but a Paradox primary key has at "
         "most 16 fields\n"},
    {"2 keeps: 16 keys", Table("T", Names("f", 16), Fields("f", 17, "N")), ""},
    {"3 breaks: a key named twice, on two INDEX lines",
     "~NAME T\r\n~INDEX a\r\n~INDEX b A\r\n~FIELDS\r\na N\r\nb N\r\n~END\r\n",
     W + "3: warning: Key a of table T: named twice, but a Paradox key holds each field once\n"},
    {"4 breaks: a name of 26 characters", Table("T", "", "abcdefghijklmnopqrstuvwxyz N\r\n"),
     W + "3: warning: Field abcdefghijklmnopqrstuvwxyz of table T: the name is over 25 "
         "characters, which Paradox does not allow, and the declarations keep its first 25\n"},
    {"4 keeps: a name of 25 characters", Table("T", "", "abcdefghijklmnopqrstuvwxy N\r\n"), ""},
    {"4 breaks: two names equal ignoring letter case", Table("T", "", "Name N\r\nNAME S\r\n"),
     W + "4: warning: Field NAME of table T: the same name as field 1 (Name), ignoring letter "
         "case, but Paradox needs field names that differ\n"},
    {"4 keeps: names that differ in one letter", Table("T", "", "Name N\r\nNames S\r\n"), ""},
    {"4 breaks: two names equal once cut to 25",
     Table("T", "", "abcdefghijklmnopqrstuvwxy1 N\r\nabcdefghijklmnopqrstuvwxy2 N\r\n"),
     W +
         "3: warning: Field abcdefghijklmnopqrstuvwxy1 of table T: the name is over 25 "
         "characters, which Paradox does not allow, and the declarations keep its first 25\n" +
         W +
         "4: warning: Field abcdefghijklmnopqrstuvwxy2 of table T: the name is over 25 "
         "characters, which Paradox does not allow, and the declarations keep its first "
         "25\n" +
         W +
         "4: warning: Field abcdefghijklmnopqrstuvwxy of table T: the same name as field 1 "
         "(abcdefghijklmnopqrstuvwxy) once cut to 25 characters, ignoring letter case, but "
         "Paradox needs field names that differ\n"},
    {"5 breaks: a record of 4094 bytes",
     Table("T", "", Fields("f", 16, "A 255") + "n $\r\ns S\r\nd D\r\n"),
     W + "22: warning: Table T: the record is 4094 bytes, but a Paradox record holds at most 4090 "
         "(a 4 KiB block less its 6-byte header)\n"},
    {"5 keeps: a record of 4090 bytes", Table("T", "", Fields("f", 16, "A $FF") + "n N\r\ns S\r\n"),
     ""},
    {"6 breaks: a name of 9 characters", Table("CUSTOMERS", "", "a N\r\n"),
     W + "1: warning: Table CUSTOMERS: the name is 9 characters, but a Paradox table is named by "
         "its file, at most 8 characters\n"},
    {"6 keeps: a name of 8 characters", Table("CUSTOMER", "", "a N\r\n"), ""},
    {"6 breaks: no name", "~NAME\r\n~FIELDS\r\na N\r\n~END\r\n",
     W + "1: warning: Table without a name: a Paradox table is named by its file, which needs a "
         "name of 1 to 8 characters\n"},
    {"7 breaks: a line of 256 characters",
     "~NAME T\r\n~INDEX a" + std::string(247, ' ') + "b\r\n~FIELDS\r\na N\r\nb N\r\n~END\r\n",
     W + "2: warning: INDEX line of table T: the line is over 255 characters, and the rest of it "
         "is not read\n"},
    {"7 keeps: a line of 255 characters",
     "~NAME T\r\n~INDEX a" + std::string(246, ' ') + "b\r\n~FIELDS\r\na N\r\nb N\r\n~END\r\n", ""},
    {"7 breaks: 21 words on a field line",
     Table("T", "", "a N x x x x x x x x x x x x x x x x x x x\r\n"),
     W + "3: warning: Field a of table T: more than 20 words on the line, and those after the 20th "
         "are lost\n"},
    {"7 keeps: 20 words on a field line",
     Table("T", "", "a N x x x x x x x x x x x x x x x x x x\r\n"), ""},
    {"7 breaks: 21 words on an INDEX line", Table("T", Names("f", 21), Fields("f", 21, "N")),
     W +
         "2: warning: INDEX line of table T: more than 20 words on the line, and those after the "
         "20th are lost\n" +
         W +
         "2: warning: Key f17 of table T: the 17th key field, but a Paradox primary key has "
         "at most 16 fields\n"},
    {"7 breaks: a comment word of 32 characters",
     Table("T", "", "a N " + std::string(32, 'w') + "\r\n"),
     W + "3: warning: Field a of table T: a word over 31 characters, cut to 31\n"},
    {"7 keeps: a comment word of 31 characters",
     Table("T", "", "a N " + std::string(31, 'w') + "\r\n"), ""},
    {"7 breaks: a comment word of 32 characters after one of 31",
     Table("T", "", "a N " + std::string(31, 'v') + " " + std::string(32, 'w') + "\r\n"),
     W + "3: warning: Field a of table T: a word over 31 characters, cut to 31\n" + W +
         "3: warning: Field a of table T: the comment is over 49 characters, and the declarations "
         "keep its first 49\n"},
    {"7 keeps: a quoted name at level 5 and a comment word of 31 characters",
     "~LEVEL 5\r\n" + Table("T", "", "\"a b\" N " + std::string(31, 'w') + "\r\n"), ""},
    {"7 breaks: a comment of 50 characters (51 with the blank before it)",
     Table("T", "", "a A 10 abcdefghi abcdefghi abcdefghi abcdefghi abcdefghij\r\n"),
     W + "3: warning: Field a of table T: the comment is over 49 characters, and the declarations "
         "keep its first 49\n"},
    {"7 keeps: a comment of 49 characters, all that the declarations keep",
     Table("T", "", "a A 10 abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi\r\n"), ""},
    {"7 breaks: a table name of 79 characters", Table(std::string(79, 'T'), "", "a N\r\n"),
     W + "1: warning: NAME line of table " + std::string(78, 'T') +
         ": the table name is over 78 characters, and it is cut to 78\n" + W +
         "1: warning: Table " + std::string(78, 'T') +
         ": the name is over 78 characters, but a Paradox table is named by its file, at most 8 "
         "characters\n"},
    {"7 breaks: a title of 43 characters", Table("T " + std::string(43, 'd'), "", "a N\r\n"),
     W + "1: warning: NAME line of table T: the title is cut at the banner's end, where 42 "
         "characters of the description fit\n"},
    {"7 keeps: a title of 42 characters", Table("T " + std::string(42, 'd'), "", "a N\r\n"), ""},
    {"7 breaks: a key name of 26 characters",
     Table("T", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy N\r\n"),
     W + "2: warning: INDEX line of table T: a key name over 25 characters, of which only the "
         "first 25 are compared with the field names (abcdefghijklmnopqrstuvwxyz)\n"},
    {"8 breaks: a tab between a field's type and its comment", Table("T", "", "a N\tgood\r\n"),
     W + "3: warning: Field a of table T: a tab, which does not separate words as a blank does\n"},
    {"8 breaks: a tab in a field line makes it one word, and the table is skipped",
     Table("T", "", "CustNo\tN\r\n"),
     W + "3: error: Processing Field CustNo\tN: Too few parameters found (table T skipped)\n" + W +
         "3: warning: Field CustNo\tN of table T: a tab, which does not separate words as a "
         "blank does\n"},
    {"8 breaks: a tab in an INDEX line", Table("T", "a\tb", "a N\r\nb N\r\n"),
     W + "2: warning: Requested Index Field 'a\tb' NOT Found in Field Name List\n" + W +
         "2: warning: INDEX line of table T: a tab, which does not separate words as a blank "
         "does\n"},
    {"8 keeps: blanks only", Table("T", "a", "a N good\r\n"), ""},
    {"9 breaks: a key of 1366 bytes",
     Table("T", Names("f", 6), Fields("f", 5, "A 255") + "f6 A 91\r\n"),
     W + "2: warning: Key of table T: its fields take 1366 bytes, but a Paradox key takes at "
         "most 1365 (a third of a 4 KiB block)\n"},
    {"9 keeps: a key of 1365 bytes",
     Table("T", Names("f", 6), Fields("f", 5, "A 255") + "f6 A 90\r\n"), ""},
    {"10 breaks: a table named as a DOS device", Table("con", "", "a N\r\n"),
     W + "1: warning: Table con: the name is that of a DOS device, which cannot be a table "
         "file\n"},
    {"10 breaks: a table named as a DOS printer port", Table("Lpt9", "", "a N\r\n"),
     W + "1: warning: Table Lpt9: the name is that of a DOS device, which cannot be a table "
         "file\n"},
    {"5 keeps at level 5: a record of 5000 bytes in a 32 KiB block",
     "~LEVEL 5\r\n" + Table("T", "", Fields("f", 20, "A 250")), ""},
    {"6 keeps at level 7: a name of 9 characters",
     "~LEVEL 7\r\n" + Table("AREACODES", "", "a N\r\n"), ""},
    {"6 breaks at level 5: a name of 9 characters",
     "~LEVEL 5\r\n" + Table("AREACODES", "", "a N\r\n"),
     W + "2: warning: Table AREACODES: the name is 9 characters, but a Paradox table is named by "
         "its file, at most 8 characters\n"},
    {"9 keeps at level 7: a key of 10,200 bytes",
     "~LEVEL 7\r\n" +
         Table("T", Names("f", 16), Fields("f", 16, "A 255") + Fields("g", 24, "A 255")),
     ""},
    {"11 breaks at level 4: a memo in the key",
     "~LEVEL 4\r\n" + Table("T", "id notes", "id N\r\nnotes M 20\r\n"),
     W + "3: warning: Key notes of table T: a field of type M (memo), but a BLOB field cannot be a "
         "key field\n"},
    {"10 keeps: names that only begin as a device's",
     Table("COM0", "", "a N\r\n") + Table("CONS", "", "a N\r\n") + Table("NUL1", "", "a N\r\n"),
     ""},
};

// Compares the whole quiet output, so a missing warning, an extra one, a wrong line number and a
// changed order all fail.
TEST(ParadoxWarnings, EachRuleBrokenIsOneWarningAtItsLine) {
  for (const RuleCase& c : RuleCases) {
    SCOPED_TRACE(c.What);
    Checked run = RunChecked(c.Definition, true);
    EXPECT_EQ(run.Lines, c.Lines);
    // Without strict the status stays 0 whatever was reported, even for the row whose table is
    // skipped with an error.
    EXPECT_EQ(run.Status, 0);
    bool found = !c.Lines.empty();
    // The same definition again, with strict on. An empty expected text means there was nothing to
    // report, so only the rows with lines may end with StrictStatus.
    EXPECT_EQ(RunChecked(c.Definition, true, true, true).Status, found ? StrictStatus : 0);
  }
}

// Runs each definition with and without the option. The rules may only report: the declaration
// file has to be the same text both times, also where a name or comment is cut or a table is
// skipped.
TEST(ParadoxWarnings, ChangeNothingButTheWarnings) {
  for (const RuleCase& c : RuleCases) {
    SCOPED_TRACE(c.What);
    Checked plain = RunChecked(c.Definition, false);
    Checked checked = RunChecked(c.Definition, true);
    // Compared with the plain run's file rather than with a fixed text, so the rows need not state
    // any declarations.
    EXPECT_EQ(checked.Declarations, plain.Declarations);
    // Without the option no rule is a warning, so a strict run is as clean
    // as the definition is without them.
    EXPECT_EQ(plain.Lines.find(" of table "), std::string::npos) << plain.Lines;
  }
}

// `count` fields named "PREFIX1".. in quotes, of the line's rest `type`:
// under a LEVEL, lines the reader takes apart word by word.
std::string QuotedFields(const std::string& prefix, int count, const std::string& type) {
  std::string text;
  // The quotes are part of the definition's text: QuotedFields("n", 2, "M 240") gives the lines
  // "n1" M 240 and "n2" M 240, each with its quotes and its CR LF.
  for (int i = 1; i <= count; ++i)
    text += "\"" + prefix + std::to_string(i) + "\" " + type + "\r\n";
  return text;
}

// The warning of table T's record of `bytes`, told at its END on `line`.
std::string RecordOver(int line, int bytes, bool largeBlock) {
  return W + std::to_string(line) + ": warning: Table T: the record is " + std::to_string(bytes) +
         " bytes, but a Paradox record holds at most " +
         (largeBlock ? "32762 (a 32 KiB" : "4090 (a 4 KiB") + " block less its 6-byte header)\n";
}

// The record's size at the limit of a 4 KiB block, of fields read where
// their lines stand in the read buffer, of fields read word by word (a
// length in hexadecimal, a quoted name) and of both, by level: a memo's 10
// bytes beside its leader, and each table's record its own.
const RuleCase RecordSizeCases[] = {
    {"no LEVEL: 4090 bytes", Table("T", "", Fields("f", 16, "A 255") + "a A 10\r\n"), ""},
    {"no LEVEL: 4091 bytes", Table("T", "", Fields("f", 16, "A 255") + "a A 11\r\n"),
     RecordOver(20, 4091, false)},
    {"no LEVEL: 4091 bytes of lengths in hexadecimal",
     Table("T", "", Fields("f", 16, "A $FF") + "a A $B\r\n"), RecordOver(20, 4091, false)},
    {"no LEVEL: 4090 bytes, half the lengths in hexadecimal",
     Table("T", "", Fields("f", 8, "A 255") + Fields("g", 8, "A $FF") + "n N\r\ns S\r\n"), ""},
    {"no LEVEL: 4092 bytes, half the lengths in hexadecimal",
     Table("T", "", Fields("f", 8, "A 255") + Fields("g", 8, "A $FF") + "n N\r\ns S\r\nx S\r\n"),
     RecordOver(22, 4092, false)},
    {"level 3: 4090 bytes",
     "~LEVEL 3\r\n" + Table("T", "", Fields("f", 16, "A 255") + "a A 10\r\n"), ""},
    {"level 3: 4091 bytes",
     "~LEVEL 3\r\n" + Table("T", "", Fields("f", 16, "A 255") + "a A 11\r\n"),
     RecordOver(21, 4091, false)},
    {"level 4: 4090 bytes of memos",
     "~LEVEL 4\r\n" + Table("T", "", Fields("m", 16, "M 240") + "a A 90\r\n"), ""},
    {"level 4: 4091 bytes of memos, half of them quoted",
     "~LEVEL 4\r\n" +
         Table("T", "", Fields("m", 8, "M 240") + QuotedFields("n", 8, "M 240") + "a A 91\r\n"),
     RecordOver(21, 4091, false)},
    // 128 fields of the largest, 255 bytes each, take 32640 bytes: a record
    // of a 32 KiB block always fits.
    {"level 5: 32640 bytes", "~LEVEL 5\r\n" + Table("T", "", Fields("f", 128, "A 255")), ""},
    {"level 7: 32640 bytes, quoted, of bytes fields",
     "~LEVEL 7\r\n" + Table("T", "", QuotedFields("f", 64, "Y 255") + Fields("y", 64, "Y 255")),
     ""},
    {"each table's own record: 4091 bytes, then 170",
     Table("T", "", Fields("f", 16, "A 255") + "a A 11\r\n") +
         Table("U", "", Fields("f", 17, "A 10")),
     RecordOver(20, 4091, false)},
};

// Checks the byte count at its limit for each way of writing a field. A memo counts its leader and
// 10 bytes more: 16 of M 240 take 16 * 250 = 4000, and A 90 fills the record to 4090, so A 91 is
// one byte over. In the last row table U has 17 * 10 = 170 bytes and gets no warning, which shows
// that the count starts again with each table.
TEST(ParadoxWarnings, TheRecordIsTheBytesOfItsFieldsAsEachIsRead) {
  for (const RuleCase& c : RecordSizeCases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(RunChecked(c.Definition, true).Lines, c.Lines);
    // The screen's run reads the same fields.
    bool found = !c.Lines.empty();
    // A run that is not quiet, searched for the phrase alone, because the screen frames the
    // message differently. It is checked both ways: a record that fits must not show the phrase
    // either.
    EXPECT_EQ(
        RunChecked(c.Definition, true, false).Screen.find("the record is") != std::string::npos,
        found);
  }
}

// The key-list example of the manual: fields CUSTNO, NAME and DATE, keys
// custno, zip and date. The key on DATE, field 3, is the key list's second.
const std::string KeyListExample =
    "~NAME CUST\r\n~INDEX custno zip date\r\n~FIELDS\r\nCUSTNO N\r\nNAME A 30\r\nDATE "
    "D\r\n~END\r\n";

// Takes the plain run's screen, inserts the one framed warning at its place and expects exactly
// that from the run with the option. Anything else the option changed on the screen would fail
// here.
TEST(ParadoxWarnings, ShowOnTheScreenAfterTheTableOneFramedLineEach) {
  Checked plain = RunChecked(KeyListExample, false, false);
  Checked checked = RunChecked(KeyListExample, true, false);
  const std::string keyWarning =
      "   7 ~END\n\n** Requested Index Field 'zip' NOT Found in Field Name List **\n"
      "   Index Request Ignored\n\n";
  // This has to be an ASSERT, since the position is used below. If the text were not found, npos
  // plus the length would wrap round to a small number and the warning would be inserted in the
  // wrong place.
  ASSERT_NE(plain.Screen.find(keyWarning), std::string::npos) << plain.Screen;
  EXPECT_EQ(plain.Screen.find("Warning"), std::string::npos);
  std::string expected = plain.Screen;
  expected.insert(plain.Screen.find(keyWarning) + keyWarning.size(),
                  "\n** Warning, line 2: Key DATE of table CUST: it is field 3, but a Paradox "
                  "primary key is the table's first fields in order, so this key must be "
                  "field 2 **\n\n");
  EXPECT_EQ(checked.Screen, expected);
  EXPECT_EQ(checked.Declarations, plain.Declarations);
}

// The table breaks two rules at once, the name's length and the key's place, to see that the
// second warning follows the first without a bell of its own.
TEST(ParadoxWarnings, ShowTheBellOnceForATablesWarnings) {
  Checked run = RunChecked(Table("CUSTOMERS", "b", "a N\r\nb N\r\n"), true, false);
  // The run is done again by hand because RunChecked keeps only the plain text of the screen, and
  // the bell can be seen only in the raw output.
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = Table("CUSTOMERS", "b", "a N\r\nb N\r\n");
  RecordingConsole screen;
  // No quiet sink is given, so the warnings go to the screen; the fourth value, true, turns the
  // Paradox rules on.
  RunTool({DefinitionName, DeclarationName}, screen, disk,
          RunOptions{nullptr, nullptr, false, true, false, {}});
  // The bell stands directly before the first warning of the table.
  EXPECT_NE(screen.Raw.find("\n\a** Warning, line 1: Table CUSTOMERS: the name is 9 "),
            std::string::npos)
      << screen.Raw;
  // The end of the first warning, a line end and the start of the second are matched as one piece,
  // so a bell or an empty line between the two would fail.
  EXPECT_NE(screen.Raw.find(" **\r\n** Warning, line 2: Key b of table CUSTOMERS: it is field 2"),
            std::string::npos)
      << screen.Raw;
  // The plain text drops the bell, which is why the screens compared in the other tests do not
  // have it.
  EXPECT_EQ(run.Screen.find('\a'), std::string::npos);
}

TEST(ParadoxWarnings, AreGivenOnceForATableThatLaterDiagnosticsName) {
  // The INDEX after the END is a fault, which loses no table: the table
  // was written, and its warnings were given then.
  std::string definition = Table("T", "", "a N\tx\r\n") + "~INDEX a\r\n";
  Checked run = RunChecked(definition, true);
  // The full text is compared, so a second copy of the tab's warning, before or after the error,
  // would fail.
  EXPECT_EQ(run.Lines,
            W +
                "3: warning: Field a of table T: a tab, which does not separate words as a blank "
                "does\n" +
                W +
                "5: error: INDEX COMMAND not preceeded by SAVEALL COMMAND: no table is open (~NAME "
                "first) (no table skipped)\n");
}

// Guards against false alarms on an ordinary definition with a comment line, a key and field
// comments.
TEST(ParadoxWarnings, AreNoneForTheBenchmarksKindOfCleanTable) {
  // The comment line has tabs and many characters, which would be reported in a field line. The
  // table keeps the rules: a short name, and the keys CustNo and Name, which are fields 1 and 2 in
  // that order.
  std::string definition =
      "* a comment line of its own, far over fifty characters and with\ttabs, which is never "
      "read as a table's text\r\n" +
      Table("Cust", "CustNo Name", "CustNo N customer number\r\nName A 30 the name\r\n");
  EXPECT_EQ(RunChecked(definition, true).Lines, "");
}

}  // namespace
