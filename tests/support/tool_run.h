// SPDX-License-Identifier: MIT
// Helpers that run the pipeline in memory: the whole tool on a definition
// text, or the run state opened on one for tests of single steps.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "run/file_selection.h"
#include "run/run_state.h"
#include "support/memory_file_system.h"

// A console that keeps exactly what was written: texts as given (BEL and
// bare LF included) and each line end as CR LF. Each keyboard poll takes the
// next key code of `Keys` (0, no key, once they are used up).
class RecordingConsole : public Console {
 public:
  void WriteText(std::string_view text) override { Raw.append(text); }
  void WriteLineEnd() override { Raw.append("\r\n"); }
  int CursorColumn() override { return 1; }
  int CursorRow() override { return 1; }
  void MoveCursor(int, int) override {}
  void ClearToEndOfRow() override {}
  void SetColour(int) override {}
  std::uint16_t ReadKeyCode() override;
  std::size_t ReadLine(char*, std::size_t) override { return 0; }
  void Flush() override {}

  std::string Raw;
  std::deque<std::uint16_t> Keys;
  int Polls = 0;
};

// The screen as the plain stream shows it: line ends as "\n", BEL dropped.
std::string PlainText(std::string_view raw);

// The declaration file's text with each of its line ends as LF, so that one
// expected text serves every platform; a bare LF where the platform's line
// end is CR LF shows as "<LF without CR>".
std::string DeclarationLines(std::string_view file);

// What one whole run left behind.
struct ToolRun {
  int Status = 0;
  std::string Raw;     // exactly what was written on the screen
  std::string Screen;  // the same as the plain stream shows it
  // The declaration file as closed, its line ends as LF (DeclarationLines);
  // empty when it was never completed.
  std::string Declarations;
  bool DeclarationsWritten = false;
};

inline constexpr const char* DefinitionName = "defs.pdf";
inline constexpr const char* DeclarationName = "decls.ptd";

// Runs the tool on `disk` with the two run file names. `escAtPoll` > 0 makes
// that keyboard poll (1-based) see the Esc key.
ToolRun RunOnDisk(MemoryFileSystem& disk, int escAtPoll = 0);
// Runs the tool on a definition file holding `definition`.
ToolRun RunOnText(std::string_view definition, int escAtPoll = 0);

// What a run on the plain stream left: its status and everything it wrote.
struct PlainRun {
  int Status = 0;
  std::string Screen;
};
// Runs the tool with `args` on `disk`, the plain stream as its screen and
// `typed` as what standard input holds.
PlainRun RunPlain(const Arguments& args, FileSystem& disk, std::string_view typed = "");

// `body` followed by the completion lines of a run.
std::string WithCompletion(std::string_view body);

// The screen from the echo of line 1 on: what the run wrote after the files
// were chosen. Empty when no line was echoed.
std::string FromFirstEcho(const std::string& screen);

// A run state with the definition file opened on `definition` and the
// declaration file created, as the driver leaves them before its main loop.
class OpenRun {
 public:
  explicit OpenRun(std::string_view definition, std::size_t readChunk = 1 << 16);
  ~OpenRun();
  OpenRun(const OpenRun&) = delete;
  OpenRun& operator=(const OpenRun&) = delete;

  RunState& State() { return *Run; }
  // The screen so far as the plain stream shows it, and raw; both are taken
  // (the next call starts afresh).
  std::string TakeScreen();
  std::string TakeRaw();
  // Closes the declaration file and returns what it holds.
  std::string CloseDeclarations();

  MemoryFileSystem Disk;
  RecordingConsole Screen;

 private:
  std::unique_ptr<RunState> Run;
  bool Closed = false;
};
