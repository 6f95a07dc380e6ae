// SPDX-License-Identifier: MIT
#include "reader/diagnostics.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "console/plain_console.h"
#include "field_types/field_types.h"
#include "text/text_ops.h"
#include "text/visible_text.h"

namespace {

constexpr std::string_view InvalidCommandText = "Invalid Command - Flushing Table Data";
// The warning of kind FileName.
constexpr std::string_view InvalidFileNameText = "Invalid Character in File Path\\Name";
// The frame of a warning on the screen: "** Warning, line LINE: TEXT **".
constexpr std::string_view WarningLead = "** Warning, line ";
constexpr std::string_view WarningEnd = " **";

// A line number in decimal, written at `to`, which has DecimalRoom
// characters; returns how many it took.
constexpr std::size_t DecimalRoom = 24;
std::size_t DecimalText(std::int64_t number, char* to) {
  return static_cast<std::size_t>(std::to_chars(to, to + DecimalRoom, number).ptr - to);
}

// `text` made the pieces one after another, at one size set once.
void JoinInto(std::string& text, std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  text.resize(size);
  char* at = text.data();
  for (std::string_view piece : pieces) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
}

// `what` brings its own colon and blank: field QTY with ": Invalid type code" gives "Processing
// Field QTY: Invalid type code".
Str255 FieldDiagnostic(std::string_view field, std::string_view what) {
  Str255 text("Processing Field ");
  text.Append(field);
  text.Append(what);
  return text;
}

// `text`, then `limit` in decimal and `after`: a diagnostic that states a limit.
Str255 WithNumber(Str255 text, std::size_t limit, std::string_view after) {
  text.Append(NumStr(static_cast<long long>(limit), 0, ' '));
  text.Append(after);
  return text;
}

// The type letters of a definition without a LEVEL, in the order they are
// listed; every one is a type such a definition writes, and it writes no
// other.
constexpr std::string_view ListedFirst = "$DNSA";
static_assert([] {
  std::size_t definable = 0;
  for (const FieldType& type : FieldTypes) definable += WritableAt(type, NoLevel) ? 1 : 0;
  for (char letter : ListedFirst) {
    if (!WritableAt(TypeOfLetter(letter), NoLevel)) return false;
  }
  return definable == ListedFirst.size();
}());

// The letters a definition of `level` writes, one blank between them: those
// of a definition without a LEVEL first, then the level's others in the
// order of the table of types.
std::string TypeLettersAt(std::uint8_t level) {
  std::string letters;
  auto add = [&letters](char letter) {
    if (!letters.empty()) letters += ' ';
    letters += letter;
  };
  for (char letter : ListedFirst) {
    if (WritableAt(TypeOfLetter(letter), level)) add(letter);
  }
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    const FieldType& type = FieldTypes[i];
    if (WritableAt(type, level) && ListedFirst.find(type.Letter) == std::string_view::npos) {
      add(type.Letter);
    }
  }
  return letters;
}

bool IsError(const Warning&) {
  return false;
}
bool IsError(const HeldLine& line) {
  return line.Error;
}

// The one order of the faults told: by their lines, on one line errors
// before warnings, each kind in the order found.
template <class Fault>
void InLineOrder(typename std::vector<Fault>::iterator first,
                 typename std::vector<Fault>::iterator last) {
  auto before = [](const Fault& a, const Fault& b) {
    return a.Line != b.Line ? a.Line < b.Line : IsError(a) && !IsError(b);
  };
  if (!std::is_sorted(first, last, before)) std::stable_sort(first, last, before);
}

template <class Fault>
void InLineOrder(std::vector<Fault>& faults) {
  InLineOrder<Fault>(faults.begin(), faults.end());
}

void WriteLine(const Faults& faults, const std::string& line) {
  faults.Lines->Put(line.data(), line.size());
}

// "DEFINITION:LINE: KIND: " and the pieces of the text, then the line end,
// on the quiet run's standard error, or held until the table is done. Only
// a quiet run makes the line: a run with the screen alone keeps its counts
// and costs nothing more per fault. The line is made in a room on the stack
// (a longer one in a text of its own) and added in one piece: a definition
// may draw a line for every table.
void WriteLogLine(Faults& faults, std::int64_t line, bool error,
                  std::initializer_list<std::string_view> text) {
  if (faults.Lines == nullptr) return;
  using namespace std::string_view_literals;
  const std::string_view kind = error ? ": error: "sv : ": warning: "sv;
  std::size_t most = faults.Definition.size() + 1 + DecimalRoom + kind.size() + 1;
  for (std::string_view piece : text) most += piece.size();
  constexpr std::size_t RoomSize = 512;
  char room[RoomSize];
  std::string longer;
  if (most > RoomSize) longer.resize(most);
  char* const made = most > RoomSize ? longer.data() : room;
  char* at = made;
  auto put = [&at](std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  };
  put(faults.Definition);
  *at++ = ':';
  at += DecimalText(line, at);
  put(kind);
  for (std::string_view piece : text) put(piece);
  *at++ = '\n';
  std::string& written = faults.Holding ? faults.HeldText : faults.LineRoom;
  if (!faults.Holding) written.clear();
  const std::size_t start = written.size();
  written.append(made, static_cast<std::size_t>(at - made));
  if (faults.Holding) {
    faults.Held.push_back(HeldLine{line, error, start, written.size() - start});
  } else {
    WriteLine(faults, written);
  }
}

// A fault that keeps a command out of the declarations and loses no table.
void Error(Faults& faults, std::int64_t line, std::initializer_list<std::string_view> text) {
  ++faults.Errors;
  WriteLogLine(faults, line, true, text);
}

// A fault that keeps a table or a command out of the declarations; its
// quiet line waits for the flush after it.
void OpenError(Faults& faults, std::int64_t line, std::initializer_list<std::string_view> text) {
  ++faults.Errors;
  if (faults.Lines == nullptr) return;
  EndFlush(faults);
  faults.Skip.Open = true;
  faults.Skip.Line = line;
  faults.Skip.Text.clear();
  for (std::string_view piece : text) faults.Skip.Text += piece;
  faults.Skip.Lost.clear();
}

// "table A", "tables A, B at line 6", "no table": the tables a fault lost.
std::string LostText(const std::vector<LostTable>& lost) {
  if (lost.empty()) return "no table";
  std::string text = lost.size() == 1 ? "table " : "tables ";
  for (std::size_t i = 0; i < lost.size(); ++i) {
    if (i > 0) text += ", ";
    text += lost[i].Name.View();
    if (lost[i].Open && !lost[i].Name.Empty()) continue;
    if (!lost[i].Name.Empty()) text += ' ';
    text += "at line ";
    text += NumStr(lost[i].Line, 0, ' ').View();
  }
  return text;
}

// A fault the run goes on past with the table still generated, counted for
// --strict unless `counted` is false. A quiet run's line names the
// definition line, or for a file name the file (`file`) as the tool's own
// line.
void Tell(Faults& faults, const Warning& warning, std::string_view file = {}, bool counted = true) {
  if (counted) ++faults.Warnings;
  if (warning.Kind != WarningKind::FileName) {
    WriteLogLine(faults, warning.Line, false, {warning.Text});
  } else if (faults.Lines != nullptr) {
    WriteLine(faults, ToolLine({file, ": warning: ", warning.Text}));
  }
}

}  // namespace

Str255 DiagnosticText(DiagnosticCode code, std::string_view field, char type) {
  switch (code) {
    case NameBeforeEnd:
      return Str255("NAME COMMAND found before END COMMAND");
    case SaveAllBeforeName:
      return Str255("SAVEALL COMMAND not preceeded by NAME COMMAND");
    case IndexOutsideTable:
      return Str255("INDEX COMMAND not preceeded by SAVEALL COMMAND");
    case FieldsOutsideTable:
      return Str255("FIELDS COMMAND not preceeded by INDEX COMMAND");
    case CommandInFieldBlock:
      return Str255("COMMAND RECORD other than END COMMAND found while processing field data");
    case TooFewParameters:
      return FieldDiagnostic(field, ": Too few parameters found");
    case InvalidTypeCode:
      return FieldDiagnostic(field, ": Invalid type code");
    case InvalidLengthCode:
      return FieldDiagnostic(field, ": Invalid length code");
    case InvalidComment:
      return FieldDiagnostic(field, ": Invalid comment");
    case UnexpectedEndOfFile:
      return Str255("Unexpected End-of-File Encountered");
    case NoFieldData:
      return Str255("Field definition data not found or invalid");
    case TooManyFields:
      return WithNumber(FieldDiagnostic(field, ": Too many fields, "), MaxFields, " allowed");
    case TooManyKeys:
      return WithNumber(Str255("INDEX COMMAND lists more than "), MaxIndexRequests, " key fields");
    case InvalidTableName:
      return Str255("NAME COMMAND table name is not a valid Pascal identifier");
    case TableNameUsed:
      return Str255("NAME COMMAND table name already used by an earlier table");
    case InvalidLevel:
      return Str255("LEVEL COMMAND level is not 3, 4, 5 or 7");
    case LevelInsideTable:
      return Str255("LEVEL COMMAND found inside a table");
    case TypeNeedsLevel: {
      Str255 text = FieldDiagnostic(field, ": type ");
      text.Append(std::string_view(&type, 1));
      text.Append(" needs LEVEL ");
      return WithNumber(text, TypeOfLetter(type).Level, "");
    }
    case InvalidQuotedName:
      return FieldDiagnostic(field, ": invalid quoted name");
    default:
      return Str255();
  }
}

std::string ReasonText(DiagnosticCode code, DiagnosticReason reason, char type,
                       std::uint8_t level) {
  bool field = code == InvalidTypeCode;
  bool noTable = code == IndexOutsideTable || code == FieldsOutsideTable;
  if (reason == DiagnosticReason::Length && field) {
    const FieldType& typed = TypeOfLetter(type);
    return std::string(": ") + typed.Letter + " takes a length of " +
           std::to_string(typed.MinLength) + " to " + std::to_string(typed.MaxLength);
  }
  if (reason == DiagnosticReason::TypeLetter && field) {
    return ": the type is one of " + TypeLettersAt(level);
  }
  if (reason == DiagnosticReason::NoTableOpen && noTable) return ": no table is open (~NAME first)";
  return "";
}

namespace {

// The framed text of a diagnostic: an empty line, BEL "*** " text " ***" and
// another empty line.
void ShowDiagnostic(Console& screen, const Str255& text) {
  screen.WriteLineEnd();
  screen.WriteText("\a*** ");
  screen.WriteOutsideText(text);
  screen.WriteText(" ***");
  screen.WriteLineEnd();
  screen.WriteLineEnd();
}

}  // namespace

void OutsideTableDiagnostic(Faults& faults, std::int64_t line, DiagnosticCode code) {
  Str255 text = DiagnosticText(code, "");
  ShowDiagnostic(*faults.Screen, text);
  Error(faults, line, {text});
}

void Diagnostic(Faults& faults, std::int64_t line, DiagnosticCode code, std::string_view field,
                std::string_view tableName, char type, std::string_view reason) {
  Console& screen = *faults.Screen;
  Str255 text = DiagnosticText(code, field, type);
  ShowDiagnostic(screen, text);
  screen.WriteText("Processing for ");
  screen.WriteOutsideText(tableName);
  screen.WriteText(" Terminated\n");
  screen.WriteLineEnd();
  OpenError(faults, line, {text, reason});
}

void InvalidCommand(Faults& faults, std::int64_t line) {
  Console& screen = *faults.Screen;
  screen.WriteText("\n\a** ");
  screen.WriteText(InvalidCommandText);
  screen.WriteText(" **\n");
  screen.WriteLineEnd();
  OpenError(faults, line, {InvalidCommandText});
}

void TableLost(Faults& faults, std::string_view name, std::int64_t line, bool open) {
  if (!faults.Skip.Open) return;
  faults.Skip.Lost.push_back(LostTable{BoundedString<MaxTableName>(name), line, open});
}

void EndFlush(Faults& faults) {
  if (!faults.Skip.Open) return;
  faults.Skip.Open = false;
  WriteLogLine(faults, faults.Skip.Line, true,
               {faults.Skip.Text, " (", LostText(faults.Skip.Lost), " skipped)"});
}

void ReleaseLines(Faults& faults) {
  faults.Holding = false;
  if (faults.Held.empty()) return;
  InLineOrder(faults.Held);
  for (const HeldLine& held : faults.Held) {
    faults.Lines->Put(faults.HeldText.data() + held.Start, held.Length);
  }
  faults.Held.clear();
  faults.HeldText.clear();
}

void KeyNotFound(Faults& faults, std::int64_t line, std::string_view name) {
  Console& screen = *faults.Screen;
  Warning warning{line, "Requested Index Field '", WarningKind::Key};
  warning.Text += name;
  warning.Text += "' NOT Found in Field Name List";
  screen.WriteText("\n\a** ");
  screen.WriteOutsideText(warning.Text);
  screen.WriteText(" **");
  screen.WriteLineEnd();
  screen.WriteText("   Index Request Ignored\n");
  screen.WriteLineEnd();
  Tell(faults, warning);
}

void InvalidFileName(Faults& faults, std::string_view file, bool counted) {
  Tell(faults, Warning{0, std::string(InvalidFileNameText), WarningKind::FileName}, file, counted);
}

namespace {

// "** Warning, line LINE: TEXT **" on the screen and its line end, made
// whole and written in one piece: a definition may draw a warning for every
// table. The frame holds no control character, so the screen shows the
// line as it would show its pieces written one by one. A text that holds
// none either, in the room of a line, is made where the screen keeps what
// it writes, and shown as it is (Console::EndPlainLine).
void ShowWarningLine(Faults& faults, const Warning& warning) {
  Console& screen = *faults.Screen;
  char number[DecimalRoom];
  const std::string_view digits(number, DecimalText(warning.Line, number));
  const std::initializer_list<std::string_view> pieces = {WarningLead, digits, ": ", warning.Text,
                                                          WarningEnd};
  std::size_t length = 0;
  for (std::string_view piece : pieces) length += piece.size();
  if (length <= Console::MaxLineLength && !HoldsControls(warning.Text)) {
    LineText line = screen.StartLine();
    for (std::string_view piece : pieces) line.Append(piece);
    screen.EndPlainLine(line);
    return;
  }
  JoinInto(faults.LineRoom, pieces);
  screen.WriteOutsideText(faults.LineRoom);
  screen.WriteLineEnd();
}

}  // namespace

void TableWarnings(Faults& faults, std::span<const Warning> warnings) {
  if (warnings.empty()) return;
  Console& screen = *faults.Screen;
  screen.WriteText("\n\a");
  // A screen that shows no lines (a quiet run's) is not given them.
  const bool shown = screen.ShowsLines();
  for (const Warning& warning : warnings) {
    if (shown) ShowWarningLine(faults, warning);
    Tell(faults, warning);
  }
  screen.WriteLineEnd();
}

namespace {

void Fill(Warning& warning, WarningKind kind, std::int64_t line,
          std::initializer_list<std::string_view> pieces) {
  warning.Line = line;
  warning.Kind = kind;
  JoinInto(warning.Text, pieces);
}

}  // namespace

void AddWarning(std::vector<Warning>& warnings, WarningKind kind, std::int64_t line,
                std::initializer_list<std::string_view> pieces) {
  Fill(warnings.emplace_back(), kind, line, pieces);
}

void AddWarning(WarningList& warnings, WarningKind kind, std::int64_t line,
                std::initializer_list<std::string_view> pieces) {
  if (warnings.Count == warnings.Items.size()) warnings.Items.emplace_back();
  Fill(warnings.Items[warnings.Count++], kind, line, pieces);
}

void SortByLine(std::vector<Warning>& warnings) {
  InLineOrder(warnings);
}

void SortByLine(WarningList& warnings) {
  auto first = warnings.Items.begin();
  InLineOrder<Warning>(first, first + static_cast<std::ptrdiff_t>(warnings.Count));
}

std::string OfTable(std::string_view tableName) {
  std::string text(" of table ");
  text += tableName;
  return text;
}

std::string ToolLine(std::initializer_list<std::string_view> pieces) {
  std::string line("pdxdecl: ");
  for (std::string_view piece : pieces) line += piece;
  line += '\n';
  return line;
}
