// SPDX-License-Identifier: MIT
#include "support/tool_run.h"

#include "console/plain_console.h"
#include "generator/declaration_file.h"
#include "reader/definition_file.h"
#include "run/run_driver.h"

// Runs the tool against files in memory and a console that records its output, then brings the
// recorded bytes into a form tests can compare. RunOnText puts its text on a disk and hands over
// to RunOnDisk, while RunPlain goes through the plain console instead. OpenRun opens both files
// itself and leaves the steps between to the test.
std::uint16_t RecordingConsole::ReadKeyCode() {
  ++Polls;
  if (Keys.empty()) return 0;
  std::uint16_t key = Keys.front();
  Keys.pop_front();
  return key;
}

std::string PlainText(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    if (c != Bel && c != Cr) text += c;
  }
  return text;
}

std::string DeclarationLines(std::string_view file) {
  if (OutLineEnd == "\n") return std::string(file);
  std::string text;
  for (std::size_t i = 0; i < file.size(); ++i) {
    // The whole line end is tried first, so the LF of a CR LF is not taken for a bare one.
    if (file.compare(i, OutLineEnd.size(), OutLineEnd) == 0) {
      text += '\n';
      // The loop adds the last step itself: for CR LF this skips one character, not two.
      i += OutLineEnd.size() - 1;
    } else if (file[i] == '\n') {
      text += "<LF without CR>";
    } else {
      text += file[i];
    }
  }
  return text;
}

ToolRun RunOnDisk(MemoryFileSystem& disk, int escAtPoll) {
  RecordingConsole screen;
  if (escAtPoll > 0) {
    // For `escAtPoll` 3 the queue is 0, 0, Esc: the first two polls see no key and the third sees
    // Esc.
    screen.Keys.assign(static_cast<std::size_t>(escAtPoll - 1), 0);
    screen.Keys.push_back(EscKey);
  }
  ToolRun result;
  result.Status = RunTool({DefinitionName, DeclarationName}, screen, disk);
  result.Raw = screen.Raw;
  result.Screen = PlainText(screen.Raw);
  // Looking the name up with find adds no entry, so a missing file stays distinct from an empty
  // one.
  auto written = disk.Files.find(DeclarationName);
  result.DeclarationsWritten = written != disk.Files.end();
  if (result.DeclarationsWritten) result.Declarations = DeclarationLines(written->second);
  return result;
}

ToolRun RunOnText(std::string_view definition, int escAtPoll) {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = std::string(definition);
  return RunOnDisk(disk, escAtPoll);
}

PlainRun RunPlain(const Arguments& args, FileSystem& disk, std::string_view typed) {
  StringSink sink;
  sink.Input = std::string(typed);
  PlainRun result;
  {
    // The inner block ends the console before the sink's text is moved out, so nothing can reach
    // the sink through it afterwards.
    PlainConsole screen(sink);
    result.Status = RunTool(args, screen, disk);
  }
  result.Screen = std::move(sink.Text);
  return result;
}

std::string WithCompletion(std::string_view body) {
  std::string text(body);
  text += "\nParadox Table(s) Generation Completed\n\n";
  return text;
}

std::string FromFirstEcho(const std::string& screen) {
  // An echo at the very start has no line end before it, so the search below would miss it. That
  // search asks for the line end so that the same characters inside a line do not count.
  if (screen.compare(0, 5, "   1 ") == 0) return screen;
  std::size_t echo = screen.find("\n   1 ");
  return echo == std::string::npos ? std::string() : screen.substr(echo + 1);
}

OpenRun::OpenRun(std::string_view definition, std::size_t readChunk) {
  Disk.Files[DefinitionName] = std::string(definition);
  Disk.ReadChunk = readChunk;
  Run = std::make_unique<RunState>(Screen);
  // The definition file must be opened first, because creating the declaration file takes its
  // handle.
  OpenDefinitionFile(Run->Reader.File, Disk, DefinitionName);
  CreateDeclarationFile(Run->Out, Disk, DeclarationName, Run->Reader.File.Handle);
}

OpenRun::~OpenRun() {
  ReleaseDefinitionFile(Run->Reader.File);
  AbandonDeclarationFile(Run->Out);
}

std::string OpenRun::TakeScreen() {
  return PlainText(TakeRaw());
}

std::string OpenRun::TakeRaw() {
  std::string text = Screen.Raw;
  Screen.Raw.clear();
  return text;
}

std::string OpenRun::CloseDeclarations() {
  // Later calls skip the close and return the file's text again.
  if (!Closed) {
    CloseDeclarationFile(Run->Out);
    Closed = true;
  }
  return DeclarationLines(Disk.Files[DeclarationName]);
}
