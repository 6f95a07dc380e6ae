// SPDX-License-Identifier: MIT
// What the terminal back end sends to the terminal: the sequences for the
// screen operations, the colour table, the stand-ins for control bytes and
// the wrap in the last column. The screen is a pipe here (an 80 by 25
// screen is assumed for it) and there is no keyboard.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "console/terminal_console-posix.h"
#include "console/terminal_state-posix.h"
#include "run/run_driver.h"
#include "support/child_process.h"
#include "support/memory_file_system.h"
#include "support/tool_run.h"

namespace {

// Runs `draw` on a terminal console over a pipe and returns everything it sent.
std::string Sent(const std::function<void(Console&)>& draw, bool colour = true,
                 CharacterSet characters = CharacterSet::Other) {
  Pipe terminal;
  {
    TtyKeyboard noKeyboard(nullptr);
    StringSink lines;
    TerminalConsole screen(terminal.Write, noKeyboard, lines, colour, characters);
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

TEST(TerminalOutput, OnAnotherCharacterSetEveryByteOutside32To126IsAQuestionMark) {
  EXPECT_EQ(Sent([](Console& s) {
              s.WriteText(std::string("a\tb\x1b]2;T\a\x01\x7f", 11));
              s.WriteText(std::string("\0\x1b[31m\x9b\xe9z\xc3\xbc", 11));
            }),
            Default + "a b?]2;T\a??" + "??[31m??z??" + Default);
}

// The characters of a UTF-8 terminal: the character widths of its locale.
class Utf8Terminal : public testing::Test {
 protected:
  void SetUp() override {
    Saved = setlocale(LC_CTYPE, nullptr);
    if (setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { setlocale(LC_CTYPE, Saved.c_str()); }
  static std::string Shown(const std::string& text) {
    return Sent([&](Console& s) { s.WriteText(text); }, false, CharacterSet::Utf8);
  }
  std::string Saved;
};

TEST_F(Utf8Terminal, ShowsUtf8AsItselfAndOtherBytesAsCodePage437) {
  EXPECT_EQ(Shown("M\xc3\xbcller"), "Müller");
  EXPECT_EQ(Shown("M\x81ller"), "Müller");
  // A text that holds a byte that is not UTF-8 is code page 437 throughout,
  // even where its bytes would be valid UTF-8.
  EXPECT_EQ(Shown("M\xc3\xbcller M\x81ller"), "M├╝ller Müller");
  EXPECT_EQ(Shown("* \xc9\xcd\xcd\xcd\xcd\xbb"), "* ╔════╗");
  EXPECT_EQ(Shown("* \xda\xc4\xc4\xbf \xc3\xc4\xb4"), "* ┌──┐ ├─┤");
  // Each text is looked at whole on its own: the next one is UTF-8 again.
  EXPECT_EQ(Sent(
                [](Console& screen) {
                  screen.WriteText("\xda\xc4\xbf");
                  screen.WriteText(" \xc3\xbc");
                },
                false, CharacterSet::Utf8),
            "┌─┐ ü");
  EXPECT_EQ(Shown("\x9b[31m \xc4\xcd"), "¢[31m ─═");
  // No control byte and no C1 control reaches the terminal.
  EXPECT_EQ(Shown(std::string("\x01\x1b\x7f\t\0|", 6)), "☺←⌂  |");
  EXPECT_EQ(Shown("\xc2\x9b"), "┬¢");
  EXPECT_EQ(Shown("a\bb\rc\a"), "a\bb\rc\a");
}

// What the terminal is sent for the bytes of a text, and how many cells the
// cursor tracking counts for them, on a UTF-8 terminal and on any other.
struct CellCase {
  const char* Name;
  std::string Bytes;
  std::string SentUtf8;
  int CellsUtf8;
  std::string SentOther;
  int CellsOther;
};

TEST_F(Utf8Terminal, EachTextIsSentAsItsCharactersAndTakesTheirCells) {
  const CellCase cases[] = {
      {"plain", "Mx", "Mx", 2, "Mx", 2},
      {"utf8 letter", "M\xc3\xbcller", "Müller", 6, "M??ller", 7},
      {"cp437 letter", "M\x81ller", "Müller", 6, "M?ller", 6},
      {"cp437 cent, not a control", "\x9b", "¢", 1, "?", 1},
      {"cp437 line", "\xc4\xcd", "─═", 2, "??", 2},
      {"lead byte alone", "\xc3", "├", 1, "?", 1},
      {"c1 control as utf8", "\xc2\x9b", "┬¢", 2, "??", 2},
      {"box line of a dos file", "\xda\xc4\xbf \xc3\xb4", "┌─┐ ├┤", 6, "??? ??", 6},
      {"utf8 and a byte that is not", "\xc3\xbc\x81", "├╝ü", 3, "???", 3},
      {"control symbols", "\x01\x1b\x7f", "☺←⌂", 3, "???", 3},
      {"tab", "\t", " ", 1, " ", 1},
      {"nul", std::string(1, '\0'), " ", 1, "?", 1},
      {"wide character", "\xe6\x97\xa5", "日", 2, "???", 3},
      {"combining mark", "e\xcc\x81", "e?", 2, "e??", 3},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (CharacterSet set : {CharacterSet::Utf8, CharacterSet::Other}) {
      bool utf8 = set == CharacterSet::Utf8;
      int column = 0;
      std::string sent = Sent(
          [&](Console& s) {
            s.WriteLineEnd();  // column 1 is known from here
            s.WriteText(c.Bytes);
            column = s.CursorColumn();
          },
          false, set);
      EXPECT_EQ(sent, "\r\n" + (utf8 ? c.SentUtf8 : c.SentOther)) << (utf8 ? "UTF-8" : "other");
      EXPECT_EQ(column - 1, utf8 ? c.CellsUtf8 : c.CellsOther) << (utf8 ? "UTF-8" : "other");
    }
  }
}

// The bytes of a definition and the names in messages reach the terminal as
// characters: a BS, BEL, LF or CR in them neither moves the cursor, nor
// sounds, nor splits the message (a key name of backspaces once wrote over
// its own warning). The tool's own BEL and line ends still act.
TEST_F(Utf8Terminal, TextFromOutsideShowsItsControlsAsCharacters) {
  MemoryFileSystem disk;
  disk.Files[DefinitionName] = "~NAME T\r\n~INDEX NO\b\b\bYES\x07\r\n~FIELDS\r\nF N\r\n~END\r\n";
  for (CharacterSet set : {CharacterSet::Utf8, CharacterSet::Other}) {
    bool utf8 = set == CharacterSet::Utf8;
    SCOPED_TRACE(utf8 ? "UTF-8" : "other");
    std::string sent = Sent(
        [&](Console& s) {
          RunTool({DefinitionName, DeclarationName}, s, disk);
        },
        false, set);
    std::string key = utf8 ? "NO◘◘◘YES•" : "NO???YES?";
    EXPECT_NE(sent.find("   2 ~INDEX " + key + "\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\a** Requested Index Field '" + key + "' NOT Found in Field Name List **"),
              std::string::npos)
        << sent;
    EXPECT_EQ(sent.find('\b'), std::string::npos);
  }
  // A text from outside, beside the tool's own.
  std::string sent = Sent(
      [](Console& s) {
        s.WriteText("\a");
        s.WriteOutsideText("a\bb\rc\nd\a");
        s.WriteText("\n");
      },
      false, CharacterSet::Utf8);
  EXPECT_EQ(sent,
            "\aa◘b♪c◙d•\x1b"
            "D");
}

TEST_F(Utf8Terminal, ACharacterTheTerminalCannotShowIsAQuestionMark) {
  // A combining mark and a format character take no cell of their own.
  EXPECT_EQ(Shown("e\xcc\x81 \xe2\x80\x8b."), "e? ?.");
}

TEST_F(Utf8Terminal, TheWrapCountsCellsNotBytes) {
  std::string sent = Sent(
      [](Console& s) {
        s.WriteLineEnd();
        s.WriteText(std::string(78, 'x') + "\xc3\xa9\xc3\xbcz");
        EXPECT_EQ(s.CursorColumn(), 2);
        s.WriteLineEnd();
        // A character of two cells fills two; one that does not fit in the
        // last column goes to the next row, a blank in its place.
        s.WriteText(std::string(77, 'y') + "\xe6\x97\xa5\xe6\x9c\xac");
        EXPECT_EQ(s.CursorColumn(), 3);
      },
      false, CharacterSet::Utf8);
  EXPECT_EQ(sent,
            "\r\n" + std::string(78, 'x') + "éü\r\nz\r\n" + std::string(77, 'y') + "日 \r\n本");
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

// An echoed line is built in the screen's own buffer and, when it is shown as
// its bytes and ends before the last column, stays there with CR LF after
// it; any other goes the way of WriteOutsideText and WriteLineEnd. Either
// way the terminal is sent the same.
struct EchoCase {
  const char* Name;
  std::string Before;  // written first, after a line end, unless `unknown`
  std::vector<std::string> Lines;
  bool Unknown = false;  // the column is not known when the lines come
};

std::string EchoedInPlace(const EchoCase& c, CharacterSet set, bool plain) {
  return Sent(
      [&](Console& s) {
        if (!c.Unknown) s.WriteLineEnd();
        s.WriteText(c.Before);
        for (const std::string& text : c.Lines) {
          LineText line = s.StartLine();
          line.Append(text);
          if (plain) {
            s.EndPlainLine(line);
          } else {
            s.EndLine(line);
          }
        }
      },
      false, set);
}

std::string EchoedByWrites(const EchoCase& c, CharacterSet set) {
  return Sent(
      [&](Console& s) {
        if (!c.Unknown) s.WriteLineEnd();
        s.WriteText(c.Before);
        for (const std::string& text : c.Lines) {
          s.WriteOutsideText(text);
          s.WriteLineEnd();
        }
      },
      false, set);
}

bool HoldsControl(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 32) return true;
    }
  }
  return false;
}

TEST_F(Utf8Terminal, AnEchoedLineIsSentAsTheWritesOfItsTextAndLineEndWouldSendIt) {
  const std::string plain64(64, 'p');
  std::vector<std::string> block;  // past the 16 KiB the buffer hands on at once
  for (int i = 0; i < 700; ++i) block.push_back(std::string(static_cast<std::size_t>(i % 79), 'b'));
  const EchoCase cases[] = {
      {"short", "", {"   1 ~NAME T", "", "x"}},
      {"one column short of the width", "", {std::string(79, 'a')}},
      {"the width exactly", "", {std::string(80, 'a')}},
      {"one column more", "", {std::string(81, 'a')}},
      {"two rows and more", "", {std::string(200, 'a')}},
      {"after text in the row", "abc", {std::string(76, 'a'), std::string(77, 'a')}},
      {"after a full row", std::string(80, 'r'), {"x"}},
      {"unknown column", "", {std::string(100, 'a'), "y"}, true},
      {"a control after 64", "", {plain64 + "\x01z", plain64 + "\bz", plain64 + "\az"}},
      {"a high byte after 64", "", {plain64 + "\x81z", plain64 + "\xffz", plain64 + "\x7fz"}},
      {"utf8 after 64", "", {plain64 + "\xc3\xa9z", std::string(78, 'w') + "\xc3\xa9"}},
      {"wide at the last column", "", {std::string(79, 'w') + "\xe6\x97\xa5", "\xe6\x97\xa5"}},
      {"a high byte at each end",
       "",
       {"\x81" + std::string(40, 'q'), std::string(40, 'q') + "\x81"}},
      {"sixteen and around",
       "",
       {std::string(15, 's'), std::string(16, 's'), std::string(17, 's'),
        std::string(15, 's') + "\x7f", std::string(16, 's') + "\x7f"}},
      {"the block handed on", "", block},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (CharacterSet set : {CharacterSet::Utf8, CharacterSet::Other}) {
      SCOPED_TRACE(set == CharacterSet::Utf8 ? "UTF-8" : "other");
      std::string expected = EchoedByWrites(c, set);
      EXPECT_EQ(EchoedInPlace(c, set, false), expected);
      if (!HoldsControl(c.Lines)) {
        EXPECT_EQ(EchoedInPlace(c, set, true), expected);
      }
    }
  }
  // What the rows hold: a line that fills the row leaves an empty one.
  EXPECT_EQ(EchoedInPlace({"", "", {std::string(79, 'a'), std::string(80, 'b'), "c"}},
                          CharacterSet::Utf8, true),
            "\r\n" + std::string(79, 'a') + "\r\n" + std::string(80, 'b') + "\r\n\r\nc\r\n");
  EXPECT_EQ(EchoedInPlace({"", "", {std::string(64, 'a') + "\x81\x01"}}, CharacterSet::Utf8, false),
            "\r\n" + std::string(64, 'a') + "ü☺\r\n");
}

// A signal that came while a line was being built in the buffer is handled
// before the line is shown, and what its handling writes does not take the
// line's place: after Ctrl-Z and fg the colour comes again, then the line;
// after Ctrl-C the run stops with ^C where the line would have been.
TEST(TerminalOutput, ASignalWhileALineIsBuiltIsHandledBeforeTheLine) {
  std::string sent = Sent([](Console& s) {
    s.SetColour(Green);
    LineText line = s.StartLine();
    line.Append("   1 ~NAME T");
    RestoreTerminal();  // what Ctrl-Z does; the run goes on after fg
    s.EndPlainLine(line);
  });
  // The restore writes the default colour at once, before what is buffered.
  EXPECT_EQ(sent, Default + Default + "\x1b[32m\x1b[32m   1 ~NAME T\r\n" + Default);
  bool stopped = false;
  sent = Sent([&](Console& s) {
    s.WriteLineEnd();
    LineText line = s.StartLine();
    line.Append("   2 ~END");
    BreakFlag.store(true);
    try {
      s.EndPlainLine(line);
    } catch (const RunStop& stop) {
      stopped = stop.Status == BreakStatus;
    }
    BreakFlag.store(false);
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(sent, Default + "\r\n^C\r\n" + Default);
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
