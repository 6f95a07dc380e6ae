// What the terminal back end sends to the terminal: the sequences for the
// screen operations, the colour table, the stand-ins for control bytes and
// the wrap in the last column. The screen is a pipe here (an 80 by 25
// screen is assumed for it) and there is no keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/terminal_console-posix.h"
#include "support/child_process.h"

namespace {

// Runs `draw` on a terminal console over a pipe and returns everything it sent.
std::string Sent(const std::function<void(Console&)>& draw, bool colour = true) {
  Pipe terminal;
  {
    TtyKeyboard noKeyboard(nullptr);
    StringSink lines;
    TerminalConsole screen(terminal.Write, noKeyboard, lines, colour);
    draw(screen);
  }
  terminal.CloseWrite();
  return ReadToEnd(terminal.Read);
}

// The default foreground that begins and ends every run with colours.
const std::string Default = "\x1b[39m";

TEST(TerminalOutput, ColoursFollowThePaletteTableAndStartAndEndAtTheDefault) {
  const int sgr[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int index = 0; index < 16; ++index) {
    std::string expected = Default + "\x1b[" + std::to_string(sgr[index]) + "mx" + Default;
    EXPECT_EQ(Sent([&](Console& s) {
                s.SetColour(index);
                s.SetColour(index);  // the colour in force: nothing to send
                s.WriteText("x");
              }),
              expected)
        << index;
  }
}

TEST(TerminalOutput, NoColorSendsNoColourAtAll) {
  EXPECT_EQ(Sent(
                [](Console& s) {
                  s.SetColour(LightRed);
                  s.WriteText("a");
                  s.SetColour(Brown);
                  s.WriteLineEnd();
                },
                false),
            "a\r\n");
}

TEST(TerminalOutput, ControlBytesOtherThanBelBsLfCrAreOneCellEach) {
  EXPECT_EQ(Sent([](Console& s) {
              s.WriteText(std::string("a\tb\x1b]2;T\a\x01\x7f", 11));
              s.WriteText(std::string("\0\x1b[31m\x9b\xe9z", 9));
            }),
            Default + "a b?]2;T\a??" + "??[31m\x9b\xe9z" + Default);
}

TEST(TerminalOutput, ScreenOperationsSendTheirSequences) {
  EXPECT_EQ(Sent([](Console& s) {
              s.WriteLineEnd();
              s.WriteText("ab\nc\r\b");
              s.ClearToEndOfRow();
              s.MoveCursor(7, 24);
              s.MoveCursor(81, 1);  // off the screen: ignored
              s.MoveCursor(1, 26);
              s.MoveCursor(0, 3);
            }),
            Default +
                "\r\nab\x1b"
                "Dc\r\b\x1b[K\x1b[24;7H" +
                Default);
}

TEST(TerminalOutput, ACharacterInTheLastColumnTakesTheCursorToTheNextRow) {
  std::string sent = Sent([](Console& s) {
    s.WriteLineEnd();
    s.WriteText(std::string(80, 'x'));
    EXPECT_EQ(s.CursorColumn(), 1);
    s.WriteLineEnd();
    s.WriteText(std::string(81, 'y'));
    EXPECT_EQ(s.CursorColumn(), 2);
  });
  // The row is full: the line end that follows leaves an empty row.
  EXPECT_EQ(sent, Default + "\r\n" + std::string(80, 'x') + "\r\n\r\n" + std::string(80, 'y') +
                      "\r\ny" + Default);
}

TEST(TerminalOutput, AUtf8CharacterTakesOneCell) {
  std::string sent = Sent([](Console& s) {
    s.WriteLineEnd();
    s.WriteText(std::string(78, 'x') + "\xc3\xa9" + "\xc3\xa9");
    EXPECT_EQ(s.CursorColumn(), 1);
  });
  EXPECT_EQ(sent, Default + "\r\n" + std::string(78, 'x') + "\xc3\xa9\xc3\xa9\r\n" + Default);
}

TEST(TerminalOutput, WithoutAnAnswerThePositionIsTrackedFromTheLastRow) {
  Sent([](Console& s) {
    s.WriteLineEnd();
    EXPECT_EQ(s.CursorRow(), 25);
    s.MoveCursor(5, 3);
    s.WriteText("ab\n");
    EXPECT_EQ(s.CursorColumn(), 7);
    EXPECT_EQ(s.CursorRow(), 4);
    s.WriteText("\b\b\b\b\b\b\b\b");
    EXPECT_EQ(s.CursorColumn(), 1);
    s.MoveCursor(1, 25);
    s.WriteLineEnd();
    EXPECT_EQ(s.CursorRow(), 25);  // scrolled
  });
}

}  // namespace
