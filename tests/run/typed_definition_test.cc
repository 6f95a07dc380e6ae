// SPDX-License-Identifier: MIT
// A definition typed at a console that edits its lines itself, as the
// Windows console does: after two empty answers each line is read as it is
// entered, Ctrl-Z ends the definition, Esc ends the run as it does in a run
// on a file, and no key typed ahead is lost to the keyboard's polls. Typed
// there, or coming a line a read as from a terminal in its own line mode,
// each line is answered before the next is read, and ~EOF ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
    ScreenWhenAsked.push_back(Text());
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
  // The screen as it stood when each line was asked for.
  std::vector<std::string> ScreenWhenAsked;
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

// Each line typed is answered before the next is asked for: its fault, the
// invalid command, the key warnings of the table it closes are on the
// screen by then, as they would stand after the same line read from a file.
TEST(TypedDefinition, AnswersALineBeforeTheNextIsAsked) {
  const struct {
    std::vector<const char*> Lines;
    std::size_t Answered;  // the line whose answer is on the screen when the next is asked
    const char* Answer;
  } cases[] = {
      {{"~NAME T t", "~FIELDS", "A X", "~END", "^Z"}, 3, "Processing Field A: Invalid type code"},
      {{"~NAME T t", "~FIELDS", "A", "~END", "^Z"}, 3, "Too few parameters found"},
      {{"~INDEX K", "~END", "^Z"}, 1, "INDEX COMMAND not preceeded by SAVEALL COMMAND"},
      {{"~NAME T t", "~BOGUS", "~END", "^Z"}, 2, "Invalid Command - Flushing Table Data"},
      {{"~NAME T t", "~INDEX K", "~FIELDS", "A N", "~END", "^Z"}, 5, "'K' NOT Found"},
      {{"~NAME T t", "~FIELDS", "A N", "~END", "~NAME T t", "^Z"},
       5,
       "table name already used by an earlier table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines[c.Answered - 1]);
    TypedRun run;
    for (const char* line : c.Lines) run.Console.Type(line);
    RunTyped(run);
    EXPECT_EQ(run.Status, 0);
    // The two empty answers at the prompts, then the lines of the definition.
    ASSERT_GT(run.Console.ScreenWhenAsked.size(), c.Answered);
    EXPECT_TRUE(Holds(run.Console.ScreenWhenAsked[c.Answered], c.Answer))
        << run.Console.ScreenWhenAsked[c.Answered];
    EXPECT_FALSE(Holds(run.Console.ScreenWhenAsked[c.Answered - 1], c.Answer));
  }
}

// A ~EOF typed ends the run at once, wherever it stands: no further line is
// asked for, and what would follow stays untyped.
TEST(TypedDefinition, EndsAtATypedEofWithoutAskingForMore) {
  const struct {
    std::vector<const char*> Lines;
    const char* End;  // the screen's last lines
  } cases[] = {
      {{"~NAME T t", "~FIELDS", "A N", "~END", "~EOF"}, "   5 ~EOF\n\nParadox"},
      {{"~NAME T t", "~FIELDS", "A N", "~EOF"}, "Unexpected End-of-File Encountered"},
      {{"~NAME T t", "~FIELDS", "A X", "~EOF"}, "   4 SKIPPING  --->  ~EOF\n\nParadox"},
      {{"~EOF"}, "   1 ~EOF\n\nParadox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines.back());
    TypedRun run;
    for (const char* line : c.Lines) run.Console.Type(line);
    run.Console.Type("never");
    RunTyped(run);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Console.LinesAsked, static_cast<int>(c.Lines.size()));
    EXPECT_TRUE(Holds(run.Screen, c.End)) << run.Screen;
    EXPECT_TRUE(Holds(run.Screen, "Paradox Table(s) Generation Completed"));
    EXPECT_EQ(run.Console.Keys.size(), 6u);  // "never" and Enter stay unread
  }
}

// The standard input that gives a line a read, as a terminal in its own
// line mode does, each read up to the next of the characters `Ends`: the
// screen when each read is made.
class LineAtATimeInput : public MemoryFileSystem {
 public:
  LineAtATimeInput(MemoryScreen& screen, std::string_view ends) : Screen(screen), Ends(ends) {}
  int OpenRead(const std::string& name, FileHandle& handle) override {
    int error = MemoryFileSystem::OpenRead(name, handle);
    if (error == 0 && name.empty()) Input = handle;
    return error;
  }
  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    if (handle != Input) return MemoryFileSystem::Read(handle, into, size, got);
    ScreenWhenRead.push_back(Screen.Text());
    const std::string& text = Files[""];
    std::size_t end = text.find_first_of(Ends, Taken);
    end = end == std::string::npos ? text.size() : end + 1;
    got = Taken < text.size() ? std::min(size, end - Taken) : 0;
    text.copy(into, got, Taken);
    Taken += got;
    return 0;
  }

  MemoryScreen& Screen;
  std::string_view Ends;
  FileHandle Input = -1;
  std::size_t Taken = 0;
  std::vector<std::string> ScreenWhenRead;
};

// Read from such an input, a line's fault is on the screen before the next
// line is read, and the ~EOF line is the last line read: whether the lines
// end with CR LF or a CR alone, and whether a read ends after the LF or
// after the CR (the LF then comes with the next line).
TEST(TypedDefinition, FromALineAtATimeInputReadsNoLineAhead) {
  const struct {
    std::string_view LineEnd;
    std::string_view ReadEnds;
  } cases[] = {{"\r\n", "\n"}, {"\r\n", "\r"}, {"\r", "\r"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ReadEnds == "\n" ? "LF" : "CR") + " ends a read");
    MemoryScreen screen(80, 25);
    LineAtATimeInput disk(screen, c.ReadEnds);
    disk.WorkDir = "/work";
    for (const char* line : {"~NAME T t", "~FIELDS", "A X", "~END", "~NAME U u", "~FIELDS", "B N",
                             "~END", "~EOF", "never read"}) {
      disk.Files[""] += std::string(line) + std::string(c.LineEnd);
    }
    int status = RunTool({"-", "/work/out.ptd"}, screen, disk);
    EXPECT_EQ(status, 0);
    // Reads 1 to 9 give the lines up to ~EOF: nothing after it is read.
    ASSERT_EQ(disk.ScreenWhenRead.size(), 9u);
    EXPECT_TRUE(Holds(disk.ScreenWhenRead[3], "Invalid type code")) << disk.ScreenWhenRead[3];
    EXPECT_FALSE(Holds(disk.ScreenWhenRead[2], "Invalid type code"));
    EXPECT_TRUE(Holds(disk.Files["/work/out.ptd"], "UTblName"));
    EXPECT_TRUE(Holds(screen.Text(), "   9 ~EOF\n\nParadox"));
    EXPECT_FALSE(Holds(screen.Text(), "never read"));
  }
}

}  // namespace
