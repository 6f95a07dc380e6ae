// SPDX-License-Identifier: MIT
// The screen of a quiet run (-q): it shows nothing and reads no keys, so a
// build script's log holds only what the run reports on standard error and
// no one is needed at the keyboard. Ctrl-C still ends the run, at its next
// screen write, with the status of a break.
#pragma once

#include "console/break_stop.h"
#include "console/console.h"

class QuietConsole : public Console {
 public:
  QuietConsole() {
    HasKeyboard = false;
    LinesShown = false;
  }
  void WriteText(std::string_view) override { StopOnBreak(); }
  void WriteLineEnd() override { StopOnBreak(); }
  void WriteOutsideText(std::string_view) override { StopOnBreak(); }
  // The echo of every line read: nothing to build or show.
  void EndLine(LineText) override { StopOnBreak(); }
  int CursorColumn() override { return 1; }
  int CursorRow() override { return 1; }
  void MoveCursor(int, int) override {}
  void ClearToEndOfRow() override {}
  void SetColour(int) override {}
  std::uint16_t ReadKeyCode() override {
    StopOnBreak();
    return 0;
  }
  // Never asked: a quiet run has both names from the command line.
  std::size_t ReadLine(char*, std::size_t) override { return 0; }
  void Flush() override {}

 protected:
  void EndScreenPlainLine(LineText) override { StopOnBreak(); }

 private:
  void StopOnBreak() {
    if (Break.Due()) throw RunStop{BreakStatus};
  }

  BreakStop Break;
};
