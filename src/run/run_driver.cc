// SPDX-License-Identifier: MIT
#include "run/run_driver.h"

#include <memory>
#include <optional>

#include "console/break_stop.h"
#include "generator/declaration_block.h"
#include "reader/diagnostics.h"
#include "reader/field_block.h"
#include "reader/key_resolution.h"
#include "reader/paradox_rules.h"
#include "reader/record_reader.h"
#include "reader/table_header.h"
#include "run/run_state.h"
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

// A quiet run's one line about the failure: "pdxdecl: FILE: REASON (Runtime
// error NNN at SSSS:OOOO.)", FILE as the user gave it, REASON the system's.
void LogRuntimeError(ByteSink& lines, const Arguments& args, const IoFailure& failure) {
  std::size_t which = OnDefinitionFile(failure.Site) ? 0 : 1;
  std::string line("pdxdecl: ");
  line += which < args.size() ? args[which] : std::string();
  line += ": ";
  line += ErrorReason(failure.Reason != 0 ? failure.Reason : failure.Number);
  line += " (";
  line += RuntimeErrorText(failure).View();
  line += ")\n";
  lines.Put(line.data(), line.size());
}

// The status of a run that has completed: with --strict, whether it found a
// fault; a run stopped with Esc ends with 0 all the same.
int CompletedStatus(const RunState& run, const RunOptions& options) {
  const Faults& faults = run.Reader.Report;
  bool found = faults.Errors > 0 || faults.Warnings > 0;
  return options.Strict && found && !run.Reader.EscapeSeen ? StrictStatus : 0;
}

// The table's warnings about Paradox's rules, once: the lines noted are
// dropped, so that a later diagnostic that names the same table reports
// them no more. A table that was skipped gets those about its text alone.
void CheckRules(RunState& run, bool complete) {
  if (!run.ParadoxRules) return;
  std::vector<RuleWarning> warnings =
      CheckParadoxRules(run.Table, run.Reader.LineNumber.Value(), complete);
  RuleWarnings(run.Reader.Report, warnings);
  run.Table.Drops.clear();
}

void ReportTerminated(RunState& run) {
  Diagnostic(run.Reader.Report, run.Reader.LineNumber.Value(), run.ErrorCode, run.ErrorField,
             run.Table.TableName);
  run.BlockState = Block::Idle;
  run.ErrorCode = NoDiagnostic;
  run.Table.Terminated = true;
  CheckRules(run, false);
}

// The keys are resolved (with their warnings on the screen) just before the
// block is written. The table's name is kept: a later table of the same
// name would declare the same identifiers.
void WriteTable(RunState& run) {
  ResolveKeys(run);
  if (run.Out.Open) GenerateTable(run.Table, run.Out);
  run.Table.Generated = true;
  AddTableName(run.GeneratedNames, run.Table.TableName);
  CheckRules(run, true);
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
      // The definitions end here; a table still open has no fields.
      if (run.BlockState == Block::InTable) run.ErrorCode = NoFieldData;
      run.BlockState = Block::EofSeen;
      break;
    case Command::None:
      // A data record outside a field block has been echoed; nothing more.
      break;
  }
}

void MainLoop(RunState& run) {
  for (;;) {
    if (run.Reader.AtEnd) break;
    if (PollEscape(run.Reader, run.Screen)) break;
    // A ~EOF line, wherever it was read, ends the definitions.
    if (run.Reader.EofRead) break;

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
    if (run.ErrorCode != NoDiagnostic) {
      ReportTerminated(run);
      if (flush) SkipToEnd(run.Reader, run.Screen);
    }
  }
  // A table still open when the definitions end is reported, not dropped in
  // silence.
  if (run.BlockState == Block::InTable && !run.Reader.EscapeSeen) {
    run.ErrorCode = UnexpectedEndOfFile;
    ReportTerminated(run);
  }
}

// A whole run: the files chosen and opened, every record read, the files
// closed. A failure or Ctrl-C ends it with an exception.
void CompleteRun(RunState& run, const Arguments& args, FileSystem& disk, bool check) {
  Console& screen = run.Screen;
  screen.WriteLineEnd();
  screen.WriteLineEnd();
  RunFiles files;
  if (check) {
    SelectFile(files.InName, files.InHost, FileRole::Definition, args, screen, disk);
  } else {
    SelectRunFiles(files, args, screen, disk);
  }

  OpenDefinitionFile(run.Reader.File, disk, std::string(files.InHost.View()));
  // An empty name reads the standard input, which may be the terminal.
  if (files.InHost.Empty()) screen.ReadingStandardInput();
  run.Reader.File.Screen = &screen;
  run.Reader.LineNumber.Reset();
  run.Reader.AtEnd = false;
  if (!check) {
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

}  // namespace

int RunTool(const Arguments& args, Console& screen, FileSystem& disk, const RunOptions& options) {
  // The records are large and live for the whole run: one allocation, made once.
  auto run = std::make_unique<RunState>(screen);
  run->Reader.Report.Lines = options.QuietLines;
  run->ParadoxRules = options.Paradox || options.Check;
  if (!args.empty()) run->Reader.Report.Definition = args[0];
  std::optional<IoFailure> failure;
  int status = 0;
  try {
    CompleteRun(*run, args, disk, options.Check);
    return CompletedStatus(*run, options);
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
    if (options.QuietLines != nullptr) LogRuntimeError(*options.QuietLines, args, *failure);
  } else {
    screen.Flush();
  }
  return status;
}
