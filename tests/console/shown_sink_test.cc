// SPDX-License-Identifier: MIT
#include "console/shown_sink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
  CharacterSet Characters;
  std::vector<std::string> Pieces;
  std::string Shown;
};

TEST(ShownCharactersSink, ATerminalWithoutScreenGetsNoControlOfTheDefinition) {
  const Case Cases[] = {
      // ESC as code page 437's arrow, BEL dropped: no title is set.
      {CharacterSet::Utf8, {"* \x1b]2;T\x07 x\n"}, "* \xe2\x86\x90]2;T x\n"},
      // A UTF-8 character cut between two pieces stays one character.
      {CharacterSet::Utf8, {"caf\xc3", "\xa9\n"}, "caf\xc3\xa9\n"},
      // The C1 CSI in UTF-8 form is two bytes of code page 437.
      {CharacterSet::Utf8, {"\xc2\x9b"}, "\xe2\x94\xac\xc2\xa2"},
      // A character cut by the end of the stream is shown byte by byte.
      {CharacterSet::Utf8, {"end\xe2\x82"}, "end\xce\x93\xc3\xa9"},
      {CharacterSet::Other, {"\x1b[2J\tcaf\xc3\xa9\n"}, "?[2J caf??\n"},
      // A BS is a definition's: shown, it writes over nothing.
      {CharacterSet::Utf8, {"OK\b\b\n"}, "OK\xe2\x97\x98\xe2\x97\x98\n"},
      {CharacterSet::Other, {"OK\b\n"}, "OK?\n"},
  };
  for (const Case& c : Cases) {
    StringSink to;
    {
      ShownCharactersSink shown(to, c.Characters);
      for (const std::string& piece : c.Pieces) shown.Put(piece.data(), piece.size());
    }
    EXPECT_EQ(to.Text, c.Shown) << c.Pieces[0];
  }
}

// On such a terminal a text from outside shows its BEL, BS, LF and CR too:
// a field name cannot split or overwrite the warning it stands in. The
// tool's own line ends and LFs stay what they are.
TEST(ShownCharactersSink, APlainConsoleOnItShowsTheControlsOfTextFromOutside) {
  for (CharacterSet set : {CharacterSet::Utf8, CharacterSet::Other}) {
    StringSink to;
    {
      ShownCharactersSink shown(to, set);
      PlainConsole console(shown);
      console.ShowOutsideControls(set);
      console.WriteText("\n\a** ");
      console.WriteOutsideText("A\nB\bC\rD\a");
      console.WriteLineEnd();
    }
    EXPECT_EQ(to.Text, set == CharacterSet::Utf8 ? "\n** A◙B◘C♪D•\n" : "\n** A?B?C?D?\n");
  }
  // The echo of a definition line, built in place, shows them as well: a
  // BEL in a line is drawn, as on a terminal with a screen, not dropped.
  for (CharacterSet set : {CharacterSet::Utf8, CharacterSet::Other}) {
    StringSink to;
    {
      ShownCharactersSink shown(to, set);
      PlainConsole console(shown);
      console.ShowOutsideControls(set);
      for (std::string_view text : {"   1 ~NAME T A\aB\bC\rD", "   2 plain"}) {
        LineText line = console.StartLine();
        line.Append(text);
        console.EndLine(line);
      }
    }
    EXPECT_EQ(to.Text, set == CharacterSet::Utf8 ? "   1 ~NAME T A•B◘C♪D\n   2 plain\n"
                                                 : "   1 ~NAME T A?B?C?D\n   2 plain\n");
  }
  // Into a file or a pipe the text goes as it is.
  StringSink to;
  {
    PlainConsole console(to);
    console.WriteOutsideText("A\nB\bC");
  }
  EXPECT_EQ(to.Text, "A\nB\bC");
}

}  // namespace
