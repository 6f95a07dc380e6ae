#include "run/run_driver.h"

#include <memory>

#include "generator/declaration_block.h"
#include "reader/field_block.h"
#include "reader/record_reader.h"
#include "reader/table_header.h"
#include "run/io_check.h"
#include "text/text_ops.h"

namespace {

Str255 FieldDiagnostic(const RunState& run, std::string_view what) {
  Str255 text("Processing Field ");
  text.Append(run.Words(1));
  text.Append(what);
  return text;
}

void WriteRuntimeError(Console& screen, const IoFailure& failure) {
  auto site = static_cast<std::uint32_t>(failure.Site);
  static const char Hex[] = "0123456789ABCDEF";
  char place[10];
  for (int i = 0; i < 4; ++i) place[i] = Hex[(site >> (28 - 4 * i)) & 0xF];
  place[4] = ':';
  for (int i = 0; i < 4; ++i) place[5 + i] = Hex[(site >> (12 - 4 * i)) & 0xF];
  place[9] = 0;
  screen.WriteText("Runtime error ");
  screen.WriteText(NumStr(failure.Number, 3, '0'));
  screen.WriteText(" at ");
  screen.WriteText(place);
  screen.WriteText(".");
  screen.WriteLineEnd();
  screen.Flush();
}

void ReportTerminated(RunState& run) {
  ReportError(run);
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;
  run.Table.Terminated = true;
  run.Screen.WriteText("Processing for ");
  run.Screen.WriteText(run.Table.TableName);
  run.Screen.WriteText(" Terminated\n");
  run.Screen.WriteLineEnd();
}

void Dispatch(RunState& run) {
  const auto& word = run.Reader.CommandWord;
  if (word == "NAME") StartTable(run);
  if (word == "SAVEALL") run.Table.SaveAll = true;
  if (word == "INDEX") AddIndexRequests(run);
  if (word == "FIELDS") ReadFieldBlock(run);
  if (word == "END") run.BlockState = Block::EndSeen;
  if (word == "EOF") run.BlockState = Block::EofSeen;
}

void MainLoop(RunState& run) {
  for (;;) {
    if (run.Reader.AtEnd) break;
    if (EscapePressed(run.Screen) || run.EscapeSeen) {
      run.EscapeSeen = true;
      break;
    }
    if (run.BlockState == Block::EofSeen) break;

    NextRecord(run.Reader, run.Words, run.Screen);
    if (run.Reader.CommandFound) Dispatch(run);

    if (run.BlockState == Block::EndSeen && run.ErrorCode == NoDiagnostic &&
        run.Table.FieldCount > 0) {
      // A table reported as terminated is never generated afterwards.
      if (!run.Table.Terminated) GenerateTable(run.Table, run.Out, run.Screen);
      run.BlockState = Block::Idle;
    }
    // Diagnostic 11 raised by an END is not flushed: that table's END has
    // already been read, and a flush would swallow the next table.
    bool flush = true;
    if ((run.BlockState == Block::EndSeen || run.BlockState == Block::EofSeen) &&
        run.Table.FieldCount == 0) {
      flush = run.BlockState == Block::EofSeen;
      run.BlockState = Block::Idle;
      run.ErrorCode = NoFieldData;
    }
    if (run.ErrorCode != NoDiagnostic) {
      ReportTerminated(run);
      if (flush) SkipToEnd(run.Reader, run.Screen);
    }
  }
  // A table still open when the file ends is reported, not dropped in silence.
  if (run.BlockState == Block::InTable && !run.EscapeSeen) {
    run.ErrorCode = UnexpectedEndOfFile;
    ReportTerminated(run);
  }
}

}  // namespace

Str255 DiagnosticText(const RunState& run, std::uint16_t code) {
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
      return FieldDiagnostic(run, ": Too few parameters found");
    case InvalidTypeCode:
      return FieldDiagnostic(run, ": Invalid type code");
    case InvalidLengthCode:
      return FieldDiagnostic(run, ": Invalid length code");
    case InvalidComment:
      return FieldDiagnostic(run, ": Invalid comment");
    case UnexpectedEndOfFile:
      return Str255("Unexpected End-of-File Encountered");
    case NoFieldData:
      return Str255("Field definition data not found or invalid");
    case TooManyFields:
      return FieldDiagnostic(run, ": Too many fields, 128 allowed");
    case TooManyKeys:
      return Str255("INDEX COMMAND lists more than 128 key fields");
    case InvalidTableName:
      return Str255("NAME COMMAND table name is not a valid Pascal identifier");
    default:
      return Str255();
  }
}

void ReportError(RunState& run) {
  run.Screen.WriteLineEnd();
  run.Screen.WriteText("\a*** ");
  run.Screen.WriteText(DiagnosticText(run, run.ErrorCode));
  run.Screen.WriteText(" ***");
  run.Screen.WriteLineEnd();
  run.Screen.WriteLineEnd();
}

int RunTool(const Arguments& args, Console& screen, FileSystem& disk) {
  // The records are large and live for the whole run: one allocation, made once.
  auto run = std::make_unique<RunState>(screen, disk);
  try {
    screen.WriteLineEnd();
    screen.WriteLineEnd();
    RunFiles files;
    SelectRunFiles(files, args, screen, disk);

    OpenDefinitionFile(run->Reader.File, disk, std::string(files.InHost.View()));
    run->Reader.File.Screen = &screen;
    run->Reader.LineNumber = 0;
    run->Reader.AtEnd = false;
    CreateDeclarationFile(run->Out, disk, std::string(files.OutHost.View()),
                          run->Reader.File.Handle);
    run->BlockState = Block::Idle;
    run->ErrorCode = NoDiagnostic;
    run->EscapeSeen = false;

    MainLoop(*run);

    screen.WriteLineEnd();
    screen.WriteText("Paradox Table(s) Generation Completed");
    screen.WriteLineEnd();
    screen.WriteLineEnd();
    CloseDefinitionFile(run->Reader.File);
    CloseDeclarationFile(run->Out);
    screen.Flush();
    return 0;
  } catch (const IoFailure& failure) {
    AbandonDeclarationFile(run->Out);
    ReleaseDefinitionFile(run->Reader.File);
    WriteRuntimeError(screen, failure);
    return failure.Number;
  } catch (const RunStop& stop) {
    AbandonDeclarationFile(run->Out);
    ReleaseDefinitionFile(run->Reader.File);
    screen.Flush();
    return stop.Status;
  }
}
