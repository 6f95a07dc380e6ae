// SPDX-License-Identifier: MIT
// The quiet lines of the faults as their owner makes them: an error's line
// waits for the flush after it and names the tables it lost, and the lines
// held while a table is open come out in the order of their lines. A
// table's warnings on the screen, each line made in one piece, show as
// their pieces written one by one.
#include "reader/diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/plain_console.h"
#include "field_types/field_types.h"
#include "support/memory_screen.h"
#include "support/tool_run.h"

namespace {

struct QuietFaults {
  QuietFaults() {
    Report.Screen = &Screen;
    Report.Lines = &Lines;
    Report.Definition = "d.pdf";
  }
  RecordingConsole Screen;
  StringSink Lines;
  Faults Report;
};

struct Lost {
  const char* Name;
  std::int64_t Line;
  bool Open;
};

struct LostCase {
  std::vector<Lost> Tables;
  const char* Said;
};

const LostCase LostCases[] = {
    {{}, "(no table skipped)"},
    {{{"A", 1, true}}, "(table A skipped)"},
    {{{"B", 6, false}}, "(table B at line 6 skipped)"},
    {{{"A", 1, true}, {"B", 6, false}, {"C", 10, false}},
     "(tables A, B at line 6, C at line 10 skipped)"},
    {{{"", 2, true}, {"", 7, false}}, "(tables at line 2, at line 7 skipped)"},
};

TEST(ErrorLines, NameTheTablesTheFlushLost) {
  for (const LostCase& c : LostCases) {
    QuietFaults faults;
    InvalidCommand(faults.Report, 4);
    for (const Lost& lost : c.Tables) TableLost(faults.Report, lost.Name, lost.Line, lost.Open);
    EXPECT_EQ(faults.Lines.Text, "") << "before the flush has ended";
    EndFlush(faults.Report);
    EXPECT_EQ(
        faults.Lines.Text,
        std::string("d.pdf:4: error: Invalid Command - Flushing Table Data ") + c.Said + "\n");
    EXPECT_EQ(faults.Report.Errors, 1);
  }
}

TEST(HeldLines, ComeInLineOrderErrorsFirstOnALine) {
  QuietFaults faults;
  HoldLines(faults.Report);
  KeyNotFound(faults.Report, 5, "late");
  InvalidCommand(faults.Report, 5);
  EndFlush(faults.Report);
  KeyNotFound(faults.Report, 3, "early");
  KeyNotFound(faults.Report, 5, "later");
  EXPECT_EQ(faults.Lines.Text, "");
  ReleaseLines(faults.Report);
  EXPECT_EQ(faults.Lines.Text,
            "d.pdf:3: warning: Requested Index Field 'early' NOT Found in Field Name List\n"
            "d.pdf:5: error: Invalid Command - Flushing Table Data (no table skipped)\n"
            "d.pdf:5: warning: Requested Index Field 'late' NOT Found in Field Name List\n"
            "d.pdf:5: warning: Requested Index Field 'later' NOT Found in Field Name List\n");
  // Released, the lines come out at once again.
  KeyNotFound(faults.Report, 9, "now");
  EXPECT_EQ(faults.Lines.Text.substr(faults.Lines.Text.rfind("d.pdf:9")),
            "d.pdf:9: warning: Requested Index Field 'now' NOT Found in Field Name List\n");
}

TEST(DiagnosticReasons, GoOnlyWithTheirCodes) {
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::Length, 'A', NoLevel),
            ": A takes a length of 1 to 255");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::Length, 'M', 4),
            ": M takes a length of 1 to 240");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::TypeLetter, 0, NoLevel),
            ": the type is one of $ D N S A");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::TypeLetter, 0, 3),
            ": the type is one of $ D N S A");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::TypeLetter, 0, 4),
            ": the type is one of $ D N S A M B F O G");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::TypeLetter, 0, 7),
            ": the type is one of $ D N S A M B F O G I + L T @ # Y");
  EXPECT_EQ(ReasonText(IndexOutsideTable, DiagnosticReason::NoTableOpen, 0, NoLevel),
            ": no table is open (~NAME first)");
  EXPECT_EQ(ReasonText(FieldsOutsideTable, DiagnosticReason::NoTableOpen, 0, NoLevel),
            ": no table is open (~NAME first)");
  EXPECT_EQ(ReasonText(NoFieldData, DiagnosticReason::NoTableOpen, 0, NoLevel), "");
  EXPECT_EQ(ReasonText(TooFewParameters, DiagnosticReason::Length, 'A', NoLevel), "");
  EXPECT_EQ(ReasonText(InvalidTypeCode, DiagnosticReason::None, 'A', NoLevel), "");
}

// The warnings of a table written a piece at a time: the frame as the
// screen's own text, the warning's text as text from outside.
void WarningsPieceByPiece(Console& screen, const std::vector<Warning>& warnings) {
  screen.WriteText("\n\a");
  for (const Warning& warning : warnings) {
    screen.WriteText("** Warning, line ");
    screen.WriteText(std::to_string(warning.Line));
    screen.WriteText(": ");
    screen.WriteOutsideText(warning.Text);
    screen.WriteText(" **");
    screen.WriteLineEnd();
  }
  screen.WriteLineEnd();
}

// What a screen shows of `write` on the plain stream (`shown`: one that
// shows the controls of a text from outside as the characters `set`), and
// on the memory screen of those characters.
struct Shown {
  std::string Plain;
  std::string Symbols;
  std::string Memory;
};

template <class Write>
Shown ShownBy(Write write, CharacterSet set) {
  Shown shown;
  StringSink plain;
  StringSink symbols;
  {
    PlainConsole plainScreen(plain);
    PlainConsole symbolScreen(symbols);
    symbolScreen.ShowOutsideControls(set);
    write(plainScreen);
    write(symbolScreen);
  }
  MemoryScreen memory(80, 40);
  memory.Characters = set;
  write(memory);
  return {plain.Text, symbols.Text, memory.Text()};
}

TEST(TableWarnings, ShowEachLineAsItsPiecesWrittenOneByOne) {
  // The frame takes 20 characters around a text at line 7: a text of 300
  // fills the room of a line (320), one of 301 goes past it.
  const std::string texts[] = {
      "Table CUSTOMERS: the name is 9 characters",
      std::string(300, 'x'),
      std::string(301, 'y'),
      "Field a\tb of table T: a tab",
      "Table \a\b\r\nT",
      "Field \xc2\x9b"
      "2J and \xe2\x82\xac",
      std::string(350, 'z') + '\a',
  };
  for (CharacterSet set : {CharacterSet::Other, CharacterSet::Utf8}) {
    for (const std::string& text : texts) {
      const std::vector<Warning> warnings = {{7, text}, {123456, "Key K of table T: twice"}};
      Shown whole = ShownBy(
          [&](Console& screen) {
            Faults faults;
            faults.Screen = &screen;
            TableWarnings(faults, warnings);
          },
          set);
      Shown pieces = ShownBy([&](Console& screen) { WarningsPieceByPiece(screen, warnings); }, set);
      EXPECT_EQ(whole.Plain, pieces.Plain) << text;
      EXPECT_EQ(whole.Symbols, pieces.Symbols) << text;
      EXPECT_EQ(whole.Memory, pieces.Memory) << text;
    }
  }
}

}  // namespace
