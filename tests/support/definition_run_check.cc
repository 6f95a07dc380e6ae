// SPDX-License-Identifier: MIT
#include "support/definition_run_check.h"

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/declaration_check.h"
#include "support/memory_file_system.h"
#include "support/runtime_error_line.h"
#include "support/tool_run.h"
#include "system/io_failure.h"

namespace {

// Runs the tool in memory on one definition up to five times and returns the first fault found, or
// an empty string. The first run must complete; its screen and declaration text are what the later
// runs are held against, and its operation counts bound which operation the last run makes fail. A
// hash of the definition picks the read size and the failure, so the same input repeats the same
// runs. Each run has an Outcome of its own, as the disk in it keeps files and counts.
constexpr const char* InName = "in.pdf";
constexpr const char* OutName = "out.ptd";
constexpr const char* OldDeclarations = "{ the run before }\n";

// The read size and the failure are set on Disk before Run, which adds the two files and fills in
// the rest.
struct Outcome {
  int Status = 0;
  std::string Screen;
  std::string Declarations;
  MemoryFileSystem Disk;
};

void Run(std::string_view definition, Outcome& outcome, bool paradox = false) {
  outcome.Disk.Files[InName] = std::string(definition);
  // Old text under the output name lets a failed run be seen to leave it alone.
  outcome.Disk.Files[OutName] = OldDeclarations;
  StringSink sink;
  {
    // The console writes to the sink, so it is gone before the sink's text is moved out.
    PlainConsole screen(sink);
    outcome.Status = RunTool({InName, OutName}, screen, outcome.Disk,
                             RunOptions{nullptr, nullptr, false, paradox, false, {}});
  }
  outcome.Screen = std::move(sink.Text);
  outcome.Declarations = outcome.Disk.Files[OutName];
}

// A fixed mix of the input's bytes, to choose the read size and the failure.
unsigned Hash(std::string_view text) {
  unsigned hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

std::string DefinitionRunFault(std::string_view definition) {
  Outcome whole;
  Run(definition, whole);
  if (whole.Status != 0) return "the run ended with status " + std::to_string(whole.Status);
  const std::string completed = "\nParadox Table(s) Generation Completed\n\n";
  // The size is compared first, as the subtraction would wrap on a shorter screen.
  if (whole.Screen.size() < completed.size() ||
      whole.Screen.compare(whole.Screen.size() - completed.size(), completed.size(), completed)) {
    return "the screen does not end with the completion line";
  }
  if (whole.Disk.AnyOpen()) return "a file is still open after the run";
  if (std::string fault = DeclarationFault(DeclarationLines(whole.Declarations)); !fault.empty()) {
    return "declaration file, " + fault;
  }

  unsigned hash = Hash(definition);
  Outcome cut;
  // From 1 to 31 bytes, never 0: a read of no bytes would look like the end of the file.
  cut.Disk.ReadChunk = 1 + hash % 31;
  Run(definition, cut);
  if (cut.Screen != whole.Screen || cut.Declarations != whole.Declarations) {
    return "reads of " + std::to_string(cut.Disk.ReadChunk) + " bytes change the result";
  }

  // The check of Paradox's rules adds warnings to the screen and nothing
  // else, and what it finds does not depend on how the reads are cut.
  Outcome checked;
  Run(definition, checked, true);
  if (checked.Status != 0 || checked.Declarations != whole.Declarations) {
    return "--paradox changes the status or the declaration file";
  }
  Outcome checkedCut;
  checkedCut.Disk.ReadChunk = cut.Disk.ReadChunk;
  Run(definition, checkedCut, true);
  if (checkedCut.Screen != checked.Screen) {
    return "with --paradox, reads of " + std::to_string(cut.Disk.ReadChunk) +
           " bytes change the screen";
  }

  auto kind = static_cast<FileOp>(hash % FileOpKinds);
  int operations = whole.Disk.Count[static_cast<int>(kind)];
  // A kind the first run never used has nothing to fail, and the remainder below would divide by
  // zero.
  if (operations == 0) return "";
  Outcome failed;
  failed.Disk.FailKind = kind;
  // FailAt counts from 1. With hash 36 and 4 reads, the kind is 36 % 5 = 1 (Read), and 36 / 5 = 7,
  // 7 % 4 = 3 gives the fourth read. The read size stays the default, as in the first run, so its
  // counts apply.
  failed.Disk.FailAt = 1 + static_cast<int>(hash / FileOpKinds % static_cast<unsigned>(operations));
  failed.Disk.FailError = 5;
  Run(definition, failed);
  ExpectedError expected = ErrorOfFailedOperation(kind, failed.Disk.FailAt, failed.Disk.FailError);
  std::string what = " after a failed operation " + std::to_string(failed.Disk.FailAt) +
                     " of kind " + std::to_string(static_cast<int>(kind));
  if (failed.Status != expected.Number) return "status " + std::to_string(failed.Status) + what;
  if (RuntimeErrorFault(failed.Screen, expected.Number, expected.Sites) != "") {
    return "no runtime error line" + what;
  }
  if (failed.Declarations != OldDeclarations) return "the old declaration file changed" + what;
  if (failed.Disk.AnyOpen()) return "a file is still open" + what;
  return "";
}
