// SPDX-License-Identifier: MIT
#include "run/run_driver.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>

#include "check/paradox_rules.h"
#include "console/break_stop.h"
#include "console/quiet_console.h"
#include "generator/declaration_block.h"
#include "reader/diagnostics.h"
#include "reader/field_block.h"
#include "reader/key_resolution.h"
#include "reader/record_reader.h"
#include "reader/table_header.h"
#include "run/run_state.h"
#include "run/table_check.h"
#include "system/io_failure.h"
#include "text/text_ops.h"

namespace {

// "Runtime error NNN at SSSS:OOOO.", the place being the check's site.
Str255 RuntimeErrorText(const IoFailure& failure) {
  auto site = static_cast<std::uint32_t>(failure.Site);
  static const char Hex[] = "0123456789ABCDEF";
  char place[10];
  for (int i = 0; i < 4; ++i) place[i] = Hex[(site >> (28 - 4 * i)) & 0xF];
  place[4] = ':';
  for (int i = 0; i < 4; ++i) place[5 + i] = Hex[(site >> (12 - 4 * i)) & 0xF];
  place[9] = 0;
  Str255 text("Runtime error ");
  text.Append(NumStr(failure.Number, 3, '0'));
  text.Append(" at ");
  text.Append(place);
  text.Append(".");
  return text;
}

void WriteRuntimeError(Console& screen, const IoFailure& failure) {
  screen.WriteText(RuntimeErrorText(failure));
  screen.WriteLineEnd();
  screen.Flush();
}

bool OnDefinitionFile(IoSite site) {
  return site == IoSite::OpenDefinition || site == IoSite::CloseDefinition ||
         site == IoSite::ReadLine || site == IoSite::EndOfFileTest;
}

// The one line on standard error about the failure: "pdxdecl: FILE:
// REASON", FILE named as it was opened or looked for, REASON the system's.
// A quiet run adds the runtime error line in parentheses, as it shows no screen.
// Running out of memory is "pdxdecl: out of memory", of no file.
void LogRuntimeError(ByteSink& lines, const RunFiles& files, const IoFailure& failure, bool quiet) {
  std::string_view file = (OnDefinitionFile(failure.Site) ? files.InMessage : files.OutMessage);
  std::string told = failure.Number == HeapOverflow
                         ? std::string("out of memory")
                         : std::string(file) + ": " +
                               ErrorReason(failure.Reason != 0 ? failure.Reason : failure.Number);
  std::string line = ToolLine(
      {told, quiet ? " (" : "", quiet ? RuntimeErrorText(failure).View() : "", quiet ? ")" : ""});
  lines.Put(line.data(), line.size());
}

// Says once on standard error, at once, that the declaration file waits
// for another run replacing the same file.
class WaitLine : public ReplaceWaitNotice {
 public:
  WaitLine(ByteSink* lines, const RunFiles& files) : Lines(lines), Files(files) {}
  void Waiting() override {
    if (Lines == nullptr) return;
    std::string line = ToolLine({"waiting for another run replacing ", Files.OutMessage.View()});
    Lines->Put(line.data(), line.size());
    Lines->Flush();
  }

 private:
  ByteSink* Lines;
  const RunFiles& Files;
};

// The status of a run that has completed: with --strict, whether it found a
// fault; a run stopped with Esc ends with 0 all the same.
int CompletedStatus(const RunState& run, const RunOptions& options) {
  const Faults& faults = run.Reader.Report;
  bool found = faults.Errors > 0 || faults.Warnings > 0;
  return options.Strict && found && !run.Reader.EscapeSeen ? StrictStatus : 0;
}

// The table's warnings about Paradox's rules (--paradox) and about its
// table file (--tables), once, as one list in the order of their lines: the
// lines noted are dropped, so that a later diagnostic that names the same
// table reports them no more. A table that was skipped gets those about its
// text alone, and is not compared with its file.
void CheckTable(RunState& run, bool complete) {
  bool compare = complete && !run.TablesDir.empty();
  if (!run.ParadoxRules && !compare) return;
  std::int64_t endLine = DecimalCounter::ValueOf(run.Reader.LineNumber.LastPlaces());
  WarningList& warnings = run.Warnings;
  warnings.Count = 0;
  if (run.ParadoxRules) CheckParadoxRules(run.Table, endLine, complete, warnings);
  if (compare) {
    for (const Warning& warning :
         TableFileWarnings(run.Table, endLine, *run.Disk, run.TablesDir, *run.Folders)) {
      AddWarning(warnings, warning.Kind, warning.Line, {warning.Text});
    }
    SortByLine(warnings);
  }
  TableWarnings(run.Reader.Report, warnings.View());
  run.Table.Drops.clear();
}

// The tables the pending diagnostic loses, for its quiet line: the table
// open, when it was not written, and the table of the NAME line that raised
// it, whose lines the flush skips.
void NoteLostTables(RunState& run, std::int64_t line) {
  Faults& report = run.Reader.Report;
  const TableDef& table = run.Table;
  if (table.Named && !table.Generated && !table.Terminated) {
    TableLost(report, table.TableName, table.NameLine, true);
  }
  bool nameRaised = run.ErrorCode == NameBeforeEnd || run.ErrorCode == CommandInFieldBlock;
  if (nameRaised && run.Reader.CommandFound == Command::Name) {
    TableLost(report, TableNameOf(run.Reader.Params), line, false);
  }
}

// The type letter the pending diagnostic's reason names: that of a faulty
// length is the type of the field that raised it, the last one stored.
char ReasonType(const RunState& run) {
  const TableDef& table = run.Table;
  if (run.ErrorReason != DiagnosticReason::Length || table.FieldCount == 0) return 0;
  const auto& type = table.Field(table.FieldCount).TypeCode;
  return type.Empty() ? '\0' : type[0];
}

// The pending diagnostic, the table's warnings and the flush after it
// (`flush`); the quiet lines of the table come out once the flush has ended.
void ReportTerminated(RunState& run, bool flush) {
  Faults& report = run.Reader.Report;
  HoldLines(report);
  std::int64_t line = run.Reader.LineNumber.Value();
  Diagnostic(report, line, run.ErrorCode, run.ErrorField, run.Table.TableName, run.ErrorType,
             ReasonText(run.ErrorCode, run.ErrorReason, ReasonType(run), run.Table.Level));
  NoteLostTables(run, line);
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;
  run.ErrorReason = DiagnosticReason::None;
  run.Table.Terminated = true;
  CheckTable(run, false);
  if (flush) SkipToEnd(run.Reader, run.Screen);
  EndFlush(report);
  ReleaseLines(report);
}

// The keys are resolved (with their warnings on the screen) just before the
// block is written. The table's name is kept: a later table of the same
// name would declare the same identifiers. The table's warnings are told
// after its block.
void WriteTable(RunState& run) {
  ResolveKeys(run);
  if (run.Out.Open) GenerateTable(run.Table, run.Out);
  run.Table.Generated = true;
  AddTableName(run.GeneratedNames, run.Table.TableName, run.NameHash);
  CheckTable(run, true);
  ReleaseLines(run.Reader.Report);
}

// A command read by the main loop. The field block reads records up to the
// command that ends it and sets the state that command calls for itself.
void Dispatch(RunState& run) {
  switch (run.Reader.CommandFound) {
    case Command::Name:
      StartTable(run);
      break;
    case Command::SaveAll:
      run.Table.SaveAll = true;
      break;
    case Command::Index:
      AddIndexRequests(run);
      break;
    case Command::Fields:
      ReadFieldBlock(run);
      break;
    case Command::End:
      run.BlockState = Block::EndSeen;
      break;
    case Command::Eof:
      // The definitions end here (the reader has set EofRead); a table
      // still open has no fields.
      if (run.BlockState == Block::InTable) run.ErrorCode = NoFieldData;
      break;
    case Command::Level:
      TakeLevel(run);
      break;
    case Command::None:
      // A data record outside a field block has been echoed; nothing more.
      break;
  }
}

void MainLoop(RunState& run) {
  for (;;) {
    // A ~EOF line, wherever it was read, ends the definitions: nothing after
    // it is read. The end-of-file test may read the next line typed at the
    // console, which can end with Esc: the poll after it sees that Esc.
    bool ended = run.Reader.EofRead || AtEnd(run.Reader);
    if (PollEscape(run.Reader, run.Screen)) break;
    if (ended) break;

    NextRecord(run.Reader, run.Words, run.Screen);
    Dispatch(run);

    if (run.BlockState == Block::EndSeen && run.ErrorCode == NoDiagnostic &&
        run.Table.FieldCount > 0) {
      // A table reported as terminated is never generated afterwards, and
      // a table already generated is not generated again.
      if (!run.Table.Terminated && !run.Table.Generated) WriteTable(run);
      run.BlockState = Block::Idle;
    }
    // Diagnostic 11 raised by an END is not flushed: that table's END has
    // already been read, and a flush would swallow the next table.
    bool flush = true;
    if (run.BlockState == Block::EndSeen && run.Table.FieldCount == 0) {
      flush = false;
      run.BlockState = Block::Idle;
      run.ErrorCode = NoFieldData;
    }
    // Nothing is read after a ~EOF line.
    if (run.Reader.EofRead) flush = false;
    if (run.ErrorCode != NoDiagnostic) ReportTerminated(run, flush);
  }
  // A table still open when the definitions end is reported, not dropped in
  // silence.
  if (run.BlockState == Block::InTable && !run.Reader.EscapeSeen) {
    run.ErrorCode = UnexpectedEndOfFile;
    ReportTerminated(run, false);
  }
  ReleaseLines(run.Reader.Report);
}

// How the definition typed at the keyboard is ended.
#ifdef _WIN32
constexpr std::string_view TypedDefinitionHint =
    "Type the definition; end it with Ctrl-Z, then Enter, on a line of its own";
#else
constexpr std::string_view TypedDefinitionHint =
    "Type the definition; end it with Ctrl-D at the start of a line";
#endif

// A whole run on the chosen files: both opened, every record read, both
// closed; a check (`check`) reads the definition alone. A failure or Ctrl-C
// ends it with an exception.
void CompleteRun(RunState& run, const RunFiles& files, FileSystem& disk, bool check) {
  Console& screen = run.Screen;
  // A name longer than the tool holds is refused before anything is read
  // or written: what it keeps of it could name another file.
  if (files.InStatus == NameTooLong) throw IoFailure{ENAMETOOLONG, IoSite::OpenDefinition};
  if (!check && files.OutStatus == NameTooLong) {
    throw IoFailure{ENAMETOOLONG, IoSite::CreateDeclaration};
  }
  OpenDefinitionFile(run.Reader.File, disk, std::string(files.InHost.View()));
  run.Reader.File.Screen = &screen;
  run.Reader.LineNumber.Reset();
  if (!check) {
    // A directory is refused before anything is read or written.
    if (files.OutStatus == OutputIsDirectory) throw IoFailure{EISDIR, IoSite::CreateDeclaration};
    CreateDeclarationFile(run.Out, disk, std::string(files.OutHost.View()), run.Reader.File.Handle);
  }
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;

  MainLoop(run);

  screen.WriteLineEnd();
  screen.WriteText("Paradox Table(s) Generation Completed");
  screen.WriteLineEnd();
  screen.WriteLineEnd();
  CloseDefinitionFile(run.Reader.File);
  CloseDeclarationFile(run.Out);
  screen.Flush();
}

// The dialogue: the two files chosen on the screen. The standard input as
// the definition file may be the keyboard's terminal, which then keeps its
// own line mode for the typing, and is told how to end it.
void ChooseFiles(RunFiles& files, const Arguments& args, Console& screen, FileSystem& disk,
                 bool check) {
  screen.WriteLineEnd();
  screen.WriteLineEnd();
  if (check) {
    files.InStatus = SelectFile(files.InName, files.InHost, files.InMessage, FileRole::Definition,
                                args, screen, disk);
  } else {
    SelectRunFiles(files, args, screen, disk);
  }
  if (files.InHost.Empty() && screen.ReadingStandardInput() && screen.HasScreen()) {
    screen.WriteText(TypedDefinitionHint);
    screen.WriteLineEnd();
  }
  screen.Flush();
}

// A name written with a character outside the allowed set is used all the
// same; a quiet run says so on standard error, and it counts for --strict,
// but not for --check (`check`), which judges the definitions alone.
void NoteInvalidNames(Faults& faults, const RunFiles& files, bool check) {
  if (files.InStatus == InvalidCharacter) InvalidFileName(faults, files.InMessage, !check);
  if (files.OutStatus == InvalidCharacter) InvalidFileName(faults, files.OutMessage, !check);
}

// A wait of the file seam that Ctrl-C broke off (the open of a FIFO that no
// one writes) ends the run as any Ctrl-C does: the screen shows it at its
// next write, and the status is that of a break, not of a failure.
bool BrokenOffByBreak(const IoFailure& failure) {
  return failure.Number == EINTR && BreakRequested();
}

int StopAtBreak(Console& screen) {
  try {
    screen.WriteText("");
  } catch (const RunStop& stop) {
    return stop.Status;
  }
  return BreakStatus;
}

// Reads and writes the chosen files on `screen`; the exit status.
int RunOn(const RunFiles& files, Console& screen, FileSystem& disk, const RunOptions& options) {
  // The records are large and live for the whole run: one allocation, made once.
  auto run = std::make_unique<RunState>(screen);
  run->Reader.Report.Lines = options.QuietLines;
  run->Reader.Report.Definition = files.InMessage.View();
  run->ParadoxRules = options.Paradox || options.Check;
  run->TablesDir = options.TablesDir;
  run->Disk = &disk;
  run->Folders = options.Folders != nullptr ? options.Folders : &run->OwnFolders;
  run->NoteLines = run->ParadoxRules || !options.TablesDir.empty();
  run->NoteHeaderLines = run->NoteLines || options.QuietLines != nullptr;
  run->MarkPlainTexts = !options.Check;
  NoteInvalidNames(run->Reader.Report, files, options.Check);
  ByteSink* lines = options.QuietLines != nullptr ? options.QuietLines : options.StandardError;
  WaitLine waiting(lines, files);
  disk.WaitNotice = &waiting;
  std::optional<IoFailure> failure;
  int status = 0;
  try {
    CompleteRun(*run, files, disk, options.Check);
    disk.WaitNotice = nullptr;
    return CompletedStatus(*run, options);
  } catch (const IoFailure& caught) {
    if (BrokenOffByBreak(caught)) {
      status = StopAtBreak(screen);
    } else {
      failure = caught;
    }
  } catch (const RunStop& stop) {
    status = stop.Status;
  } catch (const std::bad_alloc&) {
    // Ends the run as the heap overflow of the Pascal runtimes does.
    failure = IoFailure{HeapOverflow, IoSite::OutOfMemory};
  }
  disk.WaitNotice = nullptr;
  if (failure) status = failure->Number;
  // The one way out of a run that did not complete: the declaration file
  // is given up, the definition file closed without another check, and the
  // screen shows the runtime error, or what was written before Ctrl-C.
  AbandonDeclarationFile(run->Out);
  ReleaseDefinitionFile(run->Reader.File);
  // The faults found so far are told before why the run ended.
  EndFlush(run->Reader.Report);
  ReleaseLines(run->Reader.Report);
  if (failure) {
    WriteRuntimeError(screen, *failure);
    // Said once on standard error as well, so that a run whose screen goes
    // to a file still tells why it failed.
    if (lines != nullptr) LogRuntimeError(*lines, files, *failure, options.QuietLines != nullptr);
  } else {
    screen.Flush();
  }
  return status;
}

}  // namespace

int RunTool(const Arguments& args, Console& screen, FileSystem& disk, const RunOptions& options) {
  RunFiles files;
  try {
    ChooseFiles(files, args, screen, disk, options.Check);
  } catch (const RunStop& stop) {
    screen.Flush();
    return stop.Status;  // Ctrl-C at a prompt
  }
  // A definition file name that is too long ends the run on the screen.
  if (!files.OutHost.Empty() || files.InStatus == NameTooLong || options.QuietLines != nullptr ||
      options.Check) {
    return RunOn(files, screen, disk, options);
  }
  // The declarations go to standard output: from here on, the screen's text
  // goes where a quiet run sends its lines.
  QuietConsole quiet;
  RunOptions toStandardError = options;
  toStandardError.QuietLines = options.StandardError;
  return RunOn(files, quiet, disk, toStandardError);
}
