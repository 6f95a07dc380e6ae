// SPDX-License-Identifier: MIT
// Which back end drives the screen, and whether it shows colours.
#include "console/console_choice.h"

#include <gtest/gtest.h>

namespace {

// Pins down how the screen's back end, its colours and its character set follow from values passed
// in as arguments, so no test depends on the real terminal or environment. A null pointer stands
// for a variable that is not set.
struct ChoiceCase {
  bool OutputIsTerminal;
  const char* Term;
  bool Terminal;
};

TEST(ConsoleChoice, TerminalOnlyForATerminalThatTermNamesAndIsNotDumb) {
  // The "dumber" row makes sure the name is compared whole, not by its first four letters.
  const ChoiceCase cases[] = {
      {true, "xterm-256color", true},
      {true, "tmux-256color", true},
      {true, "linux", true},
      {true, "dumb", false},
      {true, "", false},
      {true, nullptr, false},
      {false, "xterm", false},
      {false, nullptr, false},
      {true, "dumber", true},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(UseTerminalScreen(c.OutputIsTerminal, c.Term), c.Terminal)
        << c.OutputIsTerminal << " " << (c.Term ? c.Term : "(unset)");
  }
}

TEST(ConsoleChoice, NoColorSetToAnythingTurnsColoursOff) {
  EXPECT_TRUE(UseColour(nullptr));
  // An empty value counts as not set, so colours stay on.
  EXPECT_TRUE(UseColour(""));
  EXPECT_FALSE(UseColour("1"));
  EXPECT_FALSE(UseColour("0"));  // any value counts, even "0"
}

TEST(ConsoleChoice, Utf8CharactersOnlyForAUtf8Locale) {
  EXPECT_EQ(ScreenCharacterSet("UTF-8"), CharacterSet::Utf8);
  EXPECT_EQ(ScreenCharacterSet("ANSI_X3.4-1968"), CharacterSet::Other);  // the C locale
  EXPECT_EQ(ScreenCharacterSet("ISO-8859-1"), CharacterSet::Other);
  EXPECT_EQ(ScreenCharacterSet(""), CharacterSet::Other);
  EXPECT_EQ(ScreenCharacterSet(nullptr), CharacterSet::Other);
}

}  // namespace
