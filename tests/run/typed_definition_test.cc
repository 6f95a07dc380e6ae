// SPDX-License-Identifier: MIT
// A definition typed at a console that edits its lines itself, as the
// Windows console does: after two empty answers each line is read as it is
// entered, Ctrl-Z ends the definition, Esc ends the run as it does in a run
// on a file, and no key typed ahead is lost to the keyboard's polls.
#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/memory_screen.h"

namespace {

// The console's side of it, over the queued keys: the lines edited with the
// definition's line editing, the polls given only the Esc that ended it.
class TypingConsole : public MemoryScreen {
 public:
  TypingConsole() : MemoryScreen(80, 25) {}
  bool ReadingStandardInput() override { return Typing = true; }
  bool EditsTypedDefinition() override { return Typing; }
  std::size_t ReadTypedDefinition(char* into) override {
    ++LinesAsked;
    if (Keys.empty()) return 0;
    auto next = [this]() -> std::uint16_t {
      if (Keys.empty()) return EnterKey;
      std::uint16_t key = Keys.front();
      Keys.pop_front();
      return key;
    };
    std::size_t got = EditDefinitionLine(*this, next, into);
    if (got == 0) EscTyped = true;
    return got;
  }
  std::uint16_t ReadKeyCode() override {
    if (!Typing) return MemoryScreen::ReadKeyCode();
    ++Polls;
    bool esc = EscTyped;
    EscTyped = false;
    return esc ? EscKey : 0;
  }
  // Queues `line` and Enter; "^Z" stands for Ctrl-Z, "\b" for Backspace.
  void Type(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line.substr(i, 2) == "^Z") {
        Keys.push_back(EndOfTextKey);
        ++i;
      } else {
        Keys.push_back(line[i] == '\b' ? BackspaceKey : static_cast<unsigned char>(line[i]));
      }
    }
    Keys.push_back(EnterKey);
  }

  bool Typing = false;
  bool EscTyped = false;
  int LinesAsked = 0;
};

struct TypedRun {
  int Status = 0;
  std::string Screen;
  std::string Declarations;
  TypingConsole Console;
  MemoryFileSystem Disk;
};

// Runs the tool after two empty answers; the standard input holds a line
// that must never be read, as the definition is typed.
void RunTyped(TypedRun& run) {
  run.Disk.WorkDir = "/work";
  run.Disk.Files[""] = "~NAME FROMSTDIN t\r\n";
  run.Console.Keys.push_front(EnterKey);
  run.Console.Keys.push_front(EnterKey);
  run.Status = RunTool({}, run.Console, run.Disk);
  run.Screen = run.Console.Text();
  run.Declarations = run.Disk.Files["/work/.PTD"];
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TypedDefinition, EchoesEachLineAsEnteredAndEndsAtCtrlZ) {
  TypedRun run;
  for (const char* line : {"~NAMX\bE T2 t", "~FIELDS", "A N", "~END", "^Z"}) run.Console.Type(line);
  RunTyped(run);
  EXPECT_EQ(run.Status, 0);
  // Each typed line is followed by its echo with its number.
  EXPECT_TRUE(Holds(run.Screen,
                    "~NAME T2 t\n   1 ~NAME T2 t\n~FIELDS\n   2 ~FIELDS\nA N\n   3 A N\n"
                    "~END\n   4 ~END\n^Z\n\nParadox Table(s) Generation Completed\n"))
      << run.Screen;
  EXPECT_FALSE(Holds(run.Screen, "Invalid Command"));
  EXPECT_TRUE(Holds(run.Declarations, "T2TblName"));
  EXPECT_FALSE(Holds(run.Declarations, "FROMSTDIN"));
  // Nothing is asked for after the Ctrl-Z.
  EXPECT_EQ(run.Console.LinesAsked, 5);
}

TEST(TypedDefinition, EndsAtACtrlZInTheLineAsAFileDoes) {
  TypedRun run;
  for (const char* line : {"~NAME T t", "~FIELDS", "A N", "~END", "* note^Z~NAME U u", "more"}) {
    run.Console.Type(line);
  }
  RunTyped(run);
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(Holds(run.Screen, "* note^Z~NAME U u\n   5 * note\n\nParadox")) << run.Screen;
  EXPECT_TRUE(Holds(run.Declarations, "TTblName"));
  EXPECT_FALSE(Holds(run.Declarations, "UTblName"));
  EXPECT_EQ(run.Console.Keys.size(), 5u);  // "more" and Enter stay unread
}

TEST(TypedDefinition, CtrlDIsLeftOutOfTheLine) {
  TypedRun run;
  for (const char* line : {"~NAME T t", "~FIELDS", "A\x04 N", "\x04", "~END", "^Z"}) {
    run.Console.Type(line);
  }
  RunTyped(run);
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(Holds(run.Screen, "   3 A N\n\n   4\n~END\n   5 ~END\n")) << run.Screen;
  EXPECT_TRUE(Holds(run.Declarations, "TTblFldCntC  = 1 "));
}

// Esc stops the run after the lines entered: the table still open is
// neither written nor reported, the one completed before it is written.
TEST(TypedDefinition, EscEndsTheRunAsInARunOnAFile) {
  TypedRun run;
  for (const char* line : {"~NAME A a", "~FIELDS", "a N", "~END", "~NAME B b", "~FIELDS", "b N"}) {
    run.Console.Type(line);
  }
  run.Console.TypeKeys({'~', 'E', 'N', EscKey, 'x', EnterKey});
  RunTyped(run);
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(Holds(run.Screen, "b N\n   7 b N\n\nParadox Table(s) Generation Completed\n"))
      << run.Screen;
  EXPECT_FALSE(Holds(run.Screen, "Unexpected End-of-File"));
  EXPECT_FALSE(Holds(run.Screen, "\n~EN\n"));
  EXPECT_TRUE(Holds(run.Declarations, "ATblName"));
  EXPECT_FALSE(Holds(run.Declarations, "BTblName"));
}

}  // namespace
