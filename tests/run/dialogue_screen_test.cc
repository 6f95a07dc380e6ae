// SPDX-License-Identifier: MIT
// The file selection dialogue on a screen: where it stands, what it leaves
// on which row, and in which colours.
#include <gtest/gtest.h>

#include <string>

#include "run/file_selection.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/memory_screen.h"

namespace {

constexpr int StartColour = 7;  // the in-memory screen's colour at start

struct Dialogue {
  explicit Dialogue(int rows = 25) : Screen(80, rows) {
    Disk.WorkDir = "/work";
    Disk.Files["/work/cust.pdf"] = "";
    // The run driver writes two line ends before the files are chosen.
    Screen.WriteLineEnd();
    Screen.WriteLineEnd();
  }
  RunFiles Select(const Arguments& args = {}) {
    RunFiles files;
    SelectRunFiles(files, args, Screen, Disk);
    return files;
  }
  // The colours of the cells from `column` on, for `length` cells of `row`.
  std::string Colours(int column, int row, int length) const {
    std::string colours;
    for (int c = column; c < column + length; ++c) {
      colours += static_cast<char>('a' + Screen.ColourAt(c, row));
    }
    return colours;
  }
  MemoryFileSystem Disk;
  MemoryScreen Screen;
};

// A screen whose keyboard's terminal is also standard input, or not.
class TypingScreen : public MemoryScreen {
 public:
  explicit TypingScreen(bool typed) : MemoryScreen(80, 25), Typed(typed) {}
  bool ReadingStandardInput() override { return Typed; }

 private:
  bool Typed;
};

// The screen of a whole run on a definition read from standard input after
// the answers `first` and `second`.
std::string RunFromStandardInput(bool typed, const std::string& first, const std::string& second) {
  MemoryFileSystem disk;
  disk.WorkDir = "/work";
  disk.Files[""] = "~EOF\r\n";
  TypingScreen screen(typed);
  screen.TypeLine(first);
  screen.TypeLine(second);
  RunTool({}, screen, disk);
  return screen.Text();
}

std::string Times(int count, int colour) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>('a' + colour));
}

TEST(DialogueScreen, LeavesTheTwoNamesOnRows22And23OfA25RowScreen) {
  Dialogue dialogue;
  dialogue.Screen.TypeLine("cust");
  dialogue.Screen.TypeLine("");
  RunFiles files = dialogue.Select();
  MemoryScreen& screen = dialogue.Screen;

  EXPECT_EQ(screen.Row(22), "Input  File Path: /WORK/CUST.PDF");
  EXPECT_EQ(screen.Row(23), "Output File Path: /WORK/CUST.PTD");
  EXPECT_EQ(screen.Row(24), "");
  EXPECT_EQ(screen.Row(25), "");
  for (int row = 1; row < 22; ++row) EXPECT_EQ(screen.Row(row), "") << row;
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 25);
  // The labels in brown, set after the red echo of the typed name; the names in green.
  EXPECT_EQ(dialogue.Colours(1, 22, 18), Times(18, Brown));
  EXPECT_EQ(dialogue.Colours(19, 22, 14), Times(14, Green));
  EXPECT_EQ(dialogue.Colours(1, 23, 18), Times(18, Brown));
  EXPECT_EQ(dialogue.Colours(19, 23, 14), Times(14, Green));
  EXPECT_EQ(files.InStatus, NameAccepted);
  EXPECT_EQ(files.OutStatus, EmptyAnswer);
}

TEST(DialogueScreen, ShowsDriveLettersAndBackslashesOnAFileSystemWithDrives) {
  Dialogue dialogue;
  dialogue.Disk.Drives = true;
  dialogue.Disk.WorkDir = "C:\\WORK";
  dialogue.Disk.Files["C:\\WORK\\cust.pdf"] = "";
  dialogue.Screen.TypeLine("cust");
  dialogue.Screen.TypeLine("");
  RunFiles files = dialogue.Select();
  MemoryScreen& screen = dialogue.Screen;

  EXPECT_EQ(screen.Row(22), "Input  File Path: C:\\WORK\\CUST.PDF");
  EXPECT_EQ(screen.Row(23), "Output File Path: C:\\WORK\\CUST.PTD");
  EXPECT_EQ(screen.Row(24), "");
  EXPECT_EQ(screen.Row(25), "");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(dialogue.Colours(19, 22, 16), Times(16, Green));
  EXPECT_EQ(dialogue.Colours(19, 23, 16), Times(16, Green));
  // The names opened keep the letter case as typed.
  EXPECT_EQ(files.InHost.View(), "C:\\WORK\\cust.pdf");
  EXPECT_EQ(files.OutHost.View(), "C:\\WORK\\cust.ptd");
  EXPECT_EQ(files.InStatus, NameAccepted);
  EXPECT_EQ(files.OutStatus, EmptyAnswer);
}

TEST(DialogueScreen, ShowsNamesFromTheCommandLineWithoutAPrompt) {
  Dialogue dialogue;
  dialogue.Disk.Files["/work/cust.ptd"] = "";
  RunFiles files = dialogue.Select({"cust", "cust"});
  EXPECT_EQ(dialogue.Screen.Text(), std::string(21, '\n') +
                                        "Input  File Path: /WORK/CUST.PDF\n"
                                        "Output File Path: /WORK/CUST.PTD\n"
                                        "\n\n");
  // Nothing coloured before the first name: the labels keep the start colour.
  EXPECT_EQ(dialogue.Colours(1, 22, 18), Times(18, StartColour));
  EXPECT_EQ(dialogue.Colours(19, 22, 14), Times(14, Green));
  EXPECT_EQ(dialogue.Colours(1, 23, 18), Times(18, Brown));
  EXPECT_EQ(files.OutStatus, OutputExists);
}

TEST(DialogueScreen, ClearsThePromptRowAfterAnEmptyAnswer) {
  Dialogue dialogue;
  dialogue.Screen.TypeLine("");
  dialogue.Screen.TypeLine("");
  RunFiles files = dialogue.Select();
  EXPECT_EQ(files.InStatus, EmptyAnswer);
  EXPECT_EQ(dialogue.Screen.Text(), std::string(22, '\n') + "Output File Path: /WORK/.PTD\n\n\n");
}

TEST(DialogueScreen, ReportsAnInvalidCharacterInLightRed) {
  Dialogue dialogue;
  dialogue.Screen.TypeLine("my-cust");
  dialogue.Screen.TypeLine("out");
  RunFiles files = dialogue.Select();
  MemoryScreen& screen = dialogue.Screen;
  EXPECT_EQ(files.InStatus, InvalidCharacter);
  // The name gets its extension all the same.
  EXPECT_EQ(files.InName.View(), "/WORK/MY-CUST.PDF");
  EXPECT_EQ(screen.Bells, 1);
  // The typed name in red over the start of the prompt, and the report
  // right after it over the rest; the list of characters wraps at column 80.
  const std::string expected =
      std::string(16, '\n') + "my-cust*** Invalid Character in File Path\\Name ***\n" +
      "-->/WORK/MY-CUST,<--\n" + "\n" +
      "Allowable characters are ['a'..'z','A'..'Z''0'..'9','_',':','\\','.''$','!','@','\n" +
      "&']\n" + "\n" + "Output File Path: /WORK/OUT.PTD\n" + "\n\n";
  EXPECT_EQ(screen.Text(), expected);
  EXPECT_EQ(dialogue.Colours(1, 17, 50), Times(50, LightRed));
  EXPECT_EQ(dialogue.Colours(1, 18, 20), Times(20, LightRed));
  EXPECT_EQ(dialogue.Colours(1, 20, 25), Times(25, Brown));
}

TEST(DialogueScreen, ReportsAMissingDefinitionFile) {
  Dialogue dialogue;
  RunFiles files = dialogue.Select({"none", "out"});
  MemoryScreen& screen = dialogue.Screen;
  EXPECT_EQ(files.InStatus, InputNotFound);
  EXPECT_EQ(screen.Bells, 1);
  EXPECT_EQ(screen.Text(), std::string(18, '\n') +
                               "Input  File Path: /WORK/NONE.PDF\n"
                               "\n"
                               "***** Input  File Not Found *****\n"
                               "\n"
                               "Output File Path: /WORK/OUT.PTD\n"
                               "\n\n");
  EXPECT_EQ(dialogue.Colours(1, 21, 33), Times(33, LightRed));
}

TEST(DialogueScreen, StaysInTheCursorRowOnAScreenOfFewerThan24Rows) {
  Dialogue dialogue(10);
  RunFiles files = dialogue.Select({"cust", "out"});
  EXPECT_EQ(files.InStatus, NameAccepted);
  EXPECT_EQ(dialogue.Screen.Text(),
            "\n\nInput  File Path: /WORK/CUST.PDF\nOutput File Path: /WORK/OUT.PTD\n" +
                std::string(6, '\n'));
  EXPECT_EQ(dialogue.Screen.CursorRow(), 6);
}

TEST(DialogueScreen, TellsHowToEndADefinitionTypedAtTheTerminal) {
#ifdef _WIN32
  const std::string hint =
      "Type the definition; end it with Ctrl-Z, then Enter, on a line of its own\n";
#else
  const std::string hint = "Type the definition; end it with Ctrl-D at the start of a line\n";
#endif
  std::string screen = RunFromStandardInput(true, "", "");
  EXPECT_NE(screen.find("Output File Path: /WORK/.PTD\n\n" + hint + "   1 ~EOF\n"),
            std::string::npos)
      << screen;
  // "-" is standard input too.
  screen = RunFromStandardInput(true, "-", "out");
  EXPECT_NE(screen.find("Output File Path: /WORK/OUT.PTD\n\n" + hint), std::string::npos) << screen;
  // Standard input from a file or a pipe is typed by no one.
  screen = RunFromStandardInput(false, "", "");
  EXPECT_EQ(screen.find("Type the definition"), std::string::npos) << screen;
}

}  // namespace
