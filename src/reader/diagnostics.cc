// SPDX-License-Identifier: MIT
#include "reader/diagnostics.h"

#include "console/plain_console.h"
#include "reader/paradox_rules.h"
#include "text/text_ops.h"

namespace {

constexpr std::string_view InvalidCommandText = "Invalid Command - Flushing Table Data";

Str255 FieldDiagnostic(std::string_view field, std::string_view what) {
  Str255 text("Processing Field ");
  text.Append(field);
  text.Append(what);
  return text;
}

Str255 KeyNotFoundText(std::string_view request) {
  Str255 text("Requested Index Field '");
  text.Append(request);
  text.Append("' NOT Found in Field Name List");
  return text;
}

// "DEFINITION:LINE: KIND: TEXT" and the line end, on the quiet run's
// standard error. Only a quiet run makes the line: a run with the screen
// alone keeps its counts and costs nothing more per fault.
void WriteLogLine(const FaultLog& log, std::int64_t line, std::string_view kind,
                  std::string_view text, std::string_view tableName = {}, bool table = false) {
  std::string written = log.Definition;
  written += ':';
  written += NumStr(line, 0, ' ').View();
  written += ": ";
  written += kind;
  written += ": ";
  written += text;
  if (table) {
    written += " (table ";
    written += tableName;
    written += " skipped)";
  }
  written += '\n';
  log.Lines->Put(written.data(), written.size());
}

}  // namespace

Str255 DiagnosticText(Diagnostic code, std::string_view field) {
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
      return FieldDiagnostic(field, ": Too many fields, 128 allowed");
    case TooManyKeys:
      return Str255("INDEX COMMAND lists more than 128 key fields");
    case InvalidTableName:
      return Str255("NAME COMMAND table name is not a valid Pascal identifier");
    case TableNameUsed:
      return Str255("NAME COMMAND table name already used by an earlier table");
    default:
      return Str255();
  }
}

void WriteDiagnostic(Console& screen, Diagnostic code, std::string_view field) {
  screen.WriteLineEnd();
  screen.WriteText("\a*** ");
  screen.WriteText(DiagnosticText(code, field));
  screen.WriteText(" ***");
  screen.WriteLineEnd();
  screen.WriteLineEnd();
}

void WriteTableTerminated(Console& screen, std::string_view tableName) {
  screen.WriteText("Processing for ");
  screen.WriteText(tableName);
  screen.WriteText(" Terminated\n");
  screen.WriteLineEnd();
}

void WriteInvalidCommand(Console& screen) {
  screen.WriteText("\n\a** ");
  screen.WriteText(InvalidCommandText);
  screen.WriteText(" **\n");
  screen.WriteLineEnd();
}

void WriteKeyNotFound(Console& screen, std::string_view request) {
  screen.WriteText("\n\a** ");
  screen.WriteText(KeyNotFoundText(request));
  screen.WriteText(" **");
  screen.WriteLineEnd();
  screen.WriteText("   Index Request Ignored\n");
  screen.WriteLineEnd();
}

void LogDiagnostic(FaultLog& log, std::int64_t line, Diagnostic code, std::string_view field,
                   std::string_view tableName) {
  ++log.Errors;
  if (log.Lines != nullptr) {
    WriteLogLine(log, line, "error", DiagnosticText(code, field), tableName, true);
  }
}

void LogInvalidCommand(FaultLog& log, std::int64_t line) {
  ++log.Errors;
  if (log.Lines != nullptr) WriteLogLine(log, line, "error", InvalidCommandText);
}

void LogKeyNotFound(FaultLog& log, std::int64_t line, std::string_view request) {
  ++log.Warnings;
  if (log.Lines != nullptr) WriteLogLine(log, line, "warning", KeyNotFoundText(request));
}

void ReportRuleWarnings(Console& screen, FaultLog& log, const std::vector<RuleWarning>& warnings) {
  if (warnings.empty()) return;
  screen.WriteText("\n\a");
  for (const RuleWarning& warning : warnings) {
    screen.WriteText("** Warning, line ");
    screen.WriteText(NumStr(warning.Line, 0, ' '));
    screen.WriteText(": ");
    screen.WriteText(warning.Text);
    screen.WriteText(" **");
    screen.WriteLineEnd();
    ++log.Warnings;
    if (log.Lines != nullptr) WriteLogLine(log, warning.Line, "warning", warning.Text);
  }
  screen.WriteLineEnd();
}
