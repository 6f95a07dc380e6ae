#include "run/run_driver.h"

#include <memory>
#include <optional>

#include "console/break_stop.h"
#include "generator/declaration_block.h"
#include "reader/diagnostics.h"
#include "reader/field_block.h"
#include "reader/key_resolution.h"
#include "reader/record_reader.h"
#include "reader/table_header.h"
#include "run/run_state.h"
#include "system/io_failure.h"
#include "text/text_ops.h"

namespace {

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
  WriteDiagnostic(run.Screen, run.ErrorCode, run.ErrorField);
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;
  run.Table.Terminated = true;
  WriteTableTerminated(run.Screen, run.Table.TableName);
}

// The keys are resolved (with their warnings on the screen) just before the
// block is written.
void WriteTable(RunState& run) {
  ResolveKeys(run.Table, run.Screen);
  GenerateTable(run.Table, run.Out);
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
      if (!run.Table.Terminated) WriteTable(run);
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

// A whole run: the files chosen and opened, every record read, the files
// closed. A failure or Ctrl-C ends it with an exception.
void CompleteRun(RunState& run, const Arguments& args, FileSystem& disk) {
  Console& screen = run.Screen;
  screen.WriteLineEnd();
  screen.WriteLineEnd();
  RunFiles files;
  SelectRunFiles(files, args, screen, disk);

  OpenDefinitionFile(run.Reader.File, disk, std::string(files.InHost.View()));
  run.Reader.File.Screen = &screen;
  run.Reader.LineNumber = 0;
  run.Reader.AtEnd = false;
  CreateDeclarationFile(run.Out, disk, std::string(files.OutHost.View()), run.Reader.File.Handle);
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;
  run.EscapeSeen = false;

  MainLoop(run);

  screen.WriteLineEnd();
  screen.WriteText("Paradox Table(s) Generation Completed");
  screen.WriteLineEnd();
  screen.WriteLineEnd();
  CloseDefinitionFile(run.Reader.File);
  CloseDeclarationFile(run.Out);
  screen.Flush();
}

}  // namespace

int RunTool(const Arguments& args, Console& screen, FileSystem& disk) {
  // The records are large and live for the whole run: one allocation, made once.
  auto run = std::make_unique<RunState>(screen);
  std::optional<IoFailure> failure;
  int status = 0;
  try {
    CompleteRun(*run, args, disk);
    return 0;
  } catch (const IoFailure& caught) {
    failure = caught;
    status = caught.Number;
  } catch (const RunStop& stop) {
    status = stop.Status;
  }
  // The one way out of a run that did not complete: the declaration file
  // is given up, the definition file closed without another check, and the
  // screen shows the runtime error, or what was written before Ctrl-C.
  AbandonDeclarationFile(run->Out);
  ReleaseDefinitionFile(run->Reader.File);
  if (failure) {
    WriteRuntimeError(screen, *failure);
  } else {
    screen.Flush();
  }
  return status;
}
