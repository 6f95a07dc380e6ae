// SPDX-License-Identifier: MIT
#include "reader/diagnostics.h"

#include <initializer_list>

#include "console/plain_console.h"
#include "field_types/field_types.h"
#include "text/text_ops.h"

namespace {

constexpr std::string_view InvalidCommandText = "Invalid Command - Flushing Table Data";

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

Str255 KeyNotFoundText(std::string_view request) {
  Str255 text("Requested Index Field '");
  text.Append(request);
  text.Append("' NOT Found in Field Name List");
  return text;
}

// "DEFINITION:LINE: KIND: " and the pieces of the text, then the line end,
// on the quiet run's standard error. Only a quiet run makes the line: a run
// with the screen alone keeps its counts and costs nothing more per fault.
void WriteLogLine(const Faults& faults, std::int64_t line, std::string_view kind,
                  std::initializer_list<std::string_view> text) {
  if (faults.Lines == nullptr) return;
  std::string written = faults.Definition;
  written += ':';
  written += NumStr(line, 0, ' ').View();
  written += ": ";
  written += kind;
  written += ": ";
  for (std::string_view piece : text) written += piece;
  written += '\n';
  faults.Lines->Put(written.data(), written.size());
}

// A fault that keeps a table or a command out of the declarations.
void Error(Faults& faults, std::int64_t line, std::initializer_list<std::string_view> text) {
  ++faults.Errors;
  WriteLogLine(faults, line, "error", text);
}

// A fault the run goes on past with the table still generated.
void Warning(Faults& faults, std::int64_t line, std::initializer_list<std::string_view> text) {
  ++faults.Warnings;
  WriteLogLine(faults, line, "warning", text);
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
                std::string_view tableName, char type) {
  Console& screen = *faults.Screen;
  Str255 text = DiagnosticText(code, field, type);
  ShowDiagnostic(screen, text);
  screen.WriteText("Processing for ");
  screen.WriteOutsideText(tableName);
  screen.WriteText(" Terminated\n");
  screen.WriteLineEnd();
  Error(faults, line, {text, " (table ", tableName, " skipped)"});
}

void InvalidCommand(Faults& faults, std::int64_t line) {
  Console& screen = *faults.Screen;
  screen.WriteText("\n\a** ");
  screen.WriteText(InvalidCommandText);
  screen.WriteText(" **\n");
  screen.WriteLineEnd();
  Error(faults, line, {InvalidCommandText});
}

void KeyNotFound(Faults& faults, std::int64_t line, std::string_view name) {
  Console& screen = *faults.Screen;
  Str255 text = KeyNotFoundText(name);
  screen.WriteText("\n\a** ");
  screen.WriteOutsideText(text);
  screen.WriteText(" **");
  screen.WriteLineEnd();
  screen.WriteText("   Index Request Ignored\n");
  screen.WriteLineEnd();
  Warning(faults, line, {text});
}

void InvalidFileName(Faults& faults, std::string_view file, bool counted) {
  if (counted) ++faults.Warnings;
  if (faults.Lines == nullptr) return;
  std::string written = "pdxdecl: ";
  written += file;
  written += ": warning: Invalid Character in File Path\\Name\n";
  faults.Lines->Put(written.data(), written.size());
}

void RuleWarnings(Faults& faults, const std::vector<RuleWarning>& warnings) {
  if (warnings.empty()) return;
  Console& screen = *faults.Screen;
  screen.WriteText("\n\a");
  for (const RuleWarning& warning : warnings) {
    screen.WriteText("** Warning, line ");
    screen.WriteText(NumStr(warning.Line, 0, ' '));
    screen.WriteText(": ");
    screen.WriteOutsideText(warning.Text);
    screen.WriteText(" **");
    screen.WriteLineEnd();
    Warning(faults, warning.Line, {warning.Text});
  }
  screen.WriteLineEnd();
}
