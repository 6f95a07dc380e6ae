// SPDX-License-Identifier: MIT
// Reading a typed line: echo, Backspace, Esc, Enter, the 126-character limit
// and the caller's capacity, on a screen the size of the user's.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/memory_screen.h"

namespace {

// Runs the line editor on a screen held in memory: a test queues key codes, lets one read take
// them up to Enter, then compares the returned text with the rows and the cursor. The keys must be
// queued before the read starts. Later tests cover characters of several bytes, and a prompt that
// is drawn again when the screen changes during the read.
constexpr std::uint16_t Up = 72 * 256;
constexpr std::uint16_t F1 = 59 * 256;

std::string Typed(MemoryScreen& screen, std::size_t capacity = MaxTypedLine) {
  char into[MaxTypedLine];
  std::size_t kept = screen.ReadLine(into, capacity);
  return std::string(into, kept);
}

struct LineCase {
  const char* Name;
  std::vector<std::uint16_t> Keys;  // Enter follows
  std::string Line;                 // what the caller gets, and what the screen shows
};

// A listed or failing case is named, not dumped as the bytes of the record.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.Name;
}

class TypedLine : public testing::TestWithParam<LineCase> {};

TEST_P(TypedLine, KeepsAndShowsTheEditedText) {
  const LineCase& c = GetParam();
  MemoryScreen screen(80, 25);
  screen.WriteText("Name>");
  // The keys go straight into the queue as 16-bit codes, so a row can mix characters with extended
  // keys such as Up, which no char could hold.
  for (auto key : c.Keys) screen.Keys.push_back(key);
  screen.Keys.push_back(EnterKey);
  EXPECT_EQ(Typed(screen), c.Line);
  EXPECT_EQ(screen.Row(1), "Name>" + c.Line);
  // Enter wrote a line end.
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, TypedLine,
    testing::Values(LineCase{"Plain", {'a', '.', 'p', 'd', 'f'}, "a.pdf"},
                    LineCase{"Empty", {}, ""},
                    LineCase{"BackspaceTakesTheLast", {'a', 'b', BackspaceKey, 'c'}, "ac"},
                    LineCase{"RuboutIsBackspace", {'a', 'b', RuboutKey}, "a"},
                    LineCase{"BackspaceOnEmptyLineDoesNothing", {BackspaceKey, 'x'}, "x"},
                    LineCase{"EscClearsAll", {'a', 'b', 'c', EscKey, 'd'}, "d"},
                    LineCase{"CtrlUClearsAll", {'a', ' ', 'c', EraseLineKey, 'd'}, "d"},
                    LineCase{"CtrlWTakesTheLastWord",
                             {'a', '/', 'b', ' ', 'c', '.', 'p', EraseWordKey, 'd'},
                             "a/b d"},
                    LineCase{"CtrlWTakesTheBlanksAndTheWordBeforeThem",
                             {'a', ' ', 'b', 'c', ' ', ' ', EraseWordKey, 'x'},
                             "a x"},
                    LineCase{"CtrlWOnEmptyLineDoesNothing", {EraseWordKey, 'x'}, "x"},
                    LineCase{"CtrlWTakesAWholeUtf8Character",
                             {'a', ' ', 0xC3, 0xA9, 'b', EraseWordKey, 'x'},
                             "a x"},
                    LineCase{"ExtendedKeysIgnored", {'a', Up, F1, 'b'}, "ab"},
                    LineCase{"OtherControlCodesIgnored", {'a', 1, 9, 26, 'b'}, "ab"},
                    LineCase{"HighCharactersKept", {0xE9, 'x'}, "\xE9x"},
                    LineCase{"CtrlJIsEnter", {'a', NewlineKey, 'b'}, "a"}),
    [](const auto& test) { return std::string(test.param.Name); });

// An answer as long as the longest file name, and one byte more to tell a
// longer one; what is typed past that is neither shown nor kept.
TEST(LineEditor, KeepsAtMost4096BytesAndTheCallerAsManyAsItsCapacity) {
  MemoryScreen screen(80, 25);
  screen.TypeLine(std::string(4100, 'x'));
  EXPECT_EQ(Typed(screen), std::string(4096, 'x'));
  screen.TypeLine(std::string(100, 'y'));
  EXPECT_EQ(Typed(screen, 79), std::string(79, 'y'));
}

TEST(LineEditor, TakingBackWorksAcrossTheWrapToTheNextRow) {
  MemoryScreen screen(10, 5);
  screen.WriteText("Name: ");
  // The prompt takes 6 of the 10 columns, so "abcd" ends row 1 and "efg" wraps to row 2. The
  // fourth Backspace must therefore step back to column 10 of row 1, where 'Z' then stands.
  screen.TypeText("abcdefg");
  screen.TypeKeys({BackspaceKey, BackspaceKey, BackspaceKey, BackspaceKey, 'Z', EnterKey});
  EXPECT_EQ(Typed(screen), "abcZ");
  EXPECT_EQ(screen.Row(1), "Name: abcZ");
  EXPECT_EQ(screen.Row(2), "");
}

TEST(LineEditor, EscClearsAWrappedLineAfterTheScreenScrolled) {
  MemoryScreen screen(10, 2);
  // The prompt starts on the last row, so the wrap at "efg" scrolls it up to row 1. Esc has to
  // clear from where the prompt is now, not from the row it was written on.
  screen.MoveCursor(1, 2);
  screen.WriteText("Name: ");
  screen.TypeText("abcdefg");
  screen.TypeKeys({EscKey, 'q', EnterKey});
  EXPECT_EQ(Typed(screen), "q");
  EXPECT_EQ(screen.Row(1), "Name: q");
}

TEST(LineEditor, EchoUsesTheCurrentColour) {
  MemoryScreen screen(80, 25);
  // The colour is set before the read because the echo is written during it.
  screen.SetColour(Green);
  screen.TypeLine("ab");
  Typed(screen);
  EXPECT_EQ(screen.ColourAt(1, 1), Green);
  EXPECT_EQ(screen.ColourAt(2, 1), Green);
}

// On a UTF-8 screen a character typed as several bytes is one character.
struct Utf8LineCase {
  const char* Name;
  std::string Typed;  // one key a byte; Backspace as \b
  std::string Line;   // what the caller gets
  std::string Shown;  // what the row shows after the prompt
};

void PrintTo(const Utf8LineCase& c, std::ostream* out) {
  *out << c.Name;
}

class Utf8TypedLine : public testing::TestWithParam<Utf8LineCase> {};

TEST_P(Utf8TypedLine, TakesBackAWholeCharacterOnTheScreenAndInTheLine) {
  const Utf8LineCase& c = GetParam();
  MemoryScreen screen(80, 25);
  screen.Characters = CharacterSet::Utf8;
  screen.WriteText("Name>");
  for (char key : c.Typed) {
    // Without the cast, a signed char such as \xC3 would be widened with its sign and queued as
    // 0xFFC3, not 0xC3.
    screen.Keys.push_back(key == '\b' ? BackspaceKey : static_cast<unsigned char>(key));
  }
  screen.Keys.push_back(EnterKey);
  EXPECT_EQ(Typed(screen), c.Line);
  EXPECT_EQ(screen.Row(1), "Name>" + c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, Utf8TypedLine,
    testing::Values(Utf8LineCase{"TwoBytesShownAsOne", "a\xC3\xA9", "a\xC3\xA9", "aé"},
                    Utf8LineCase{"BackspaceTakesTheWholeCharacter", "a\xC3\xA9\b", "a", "a"},
                    Utf8LineCase{"TwoBackspacesTakeTwoCharacters", "a\xC3\xA9\b\b", "", ""},
                    Utf8LineCase{"ThreeBytes", "\xE6\x97\xA5x\b\b", "", ""},
                    Utf8LineCase{"FourBytes", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", "😀!"},
                    // Bytes that do not make a character are characters each.
                    Utf8LineCase{"LeadByteCutShort", "\xC3x\b", "\xC3", "├"},
                    Utf8LineCase{"ContinuationAlone", "\xA9\xA9\b", "\xA9", "⌐"},
                    Utf8LineCase{"InvalidThirdByte", "\xE2\x94z", "\xE2\x94z", "Γöz"},
                    Utf8LineCase{"EscClearsAll",
                                 "\xC3\xA9\xC3\xBC\x1b"
                                 "ok",
                                 "ok", "ok"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(LineEditor, OnAnotherCharacterSetEachByteIsOneCharacter) {
  MemoryScreen screen(80, 25);
  screen.TypeText("a\xC3\xA9");
  // The character set is left as the screen has it, so Backspace takes only \xA9 and leaves \xC3
  // behind.
  screen.TypeKeys({BackspaceKey, EnterKey});
  EXPECT_EQ(Typed(screen), "a\xC3");
}

TEST(LineEditor, TheLimitCountsBytesAndNeverCutsACharacter) {
  MemoryScreen screen(200, 25);
  screen.Characters = CharacterSet::Utf8;
  screen.TypeLine(std::string(4095, 'x') + "\xC3\xA9" + "y");
  EXPECT_EQ(Typed(screen), std::string(4095, 'x') + "y");
  screen.TypeLine(std::string(4094, 'x') + "\xC3\xA9" + "y");
  EXPECT_EQ(Typed(screen), std::string(4094, 'x') + "\xC3\xA9");
}

// A prompt of three cells on row 2 of a screen 20 columns wide.
struct PromptScreen {
  PromptScreen() : Screen(20, 6) {
    Screen.MoveCursor(1, 2);
    // The function holds a pointer to this object, so a PromptScreen must stay where it was made
    // and not be copied.
    Place.Redraw = [this](Prompt& p) {
      ++Redraws;
      Screen.MoveCursor(1, RedrawRow);
      Write(p);
    };
    Write(Place);
  }
  void Write(Prompt& p) {
    // The place is noted before the text is written, so it is the prompt's first cell; a redraw
    // notes the new place in the same way.
    p.Column = Screen.CursorColumn();
    p.Row = Screen.CursorRow();
    Screen.WriteText("P> ");
  }
  std::string Read() {
    char into[200];
    // The read fills the buffer before the string's constructor copies from it, since arguments
    // are evaluated before the call.
    return std::string(into, Screen.ReadPromptLine(into, sizeof(into), Place));
  }
  MemoryScreen Screen;
  Prompt Place;
  // Looked up only when a redraw happens, so a test may change it at any time before the read.
  int RedrawRow = 2;
  int Redraws = 0;
};

TEST(LineEditor, AnAnswerThatWrappedIsTakenBackFromTheRowsBelowThePrompt) {
  PromptScreen p;
  // Three cells of prompt and 17 characters fill row 2; the other 13 wrap to row 3, which is blank
  // again after Enter.
  p.Screen.TypeLine(std::string(30, 'a'));
  EXPECT_EQ(p.Read(), std::string(30, 'a'));
  EXPECT_EQ(p.Screen.Row(2), "P> " + std::string(17, 'a'));
  EXPECT_EQ(p.Screen.Row(3), "");
  EXPECT_EQ(p.Screen.CursorRow(), 3);
  EXPECT_EQ(p.Screen.CursorColumn(), 1);
}

TEST(LineEditor, AResizedScreenHasThePromptAndTheLineDrawnAgain) {
  PromptScreen p;
  p.RedrawRow = 5;
  p.Screen.TypeText("ab");
  // "ab" is already shown on row 2 when the resize arrives, so the editor has to draw it again
  // after the prompt on row 5 before it takes 'c'.
  p.Screen.TypeKeys({ScreenResizedKey, 'c', EnterKey});
  EXPECT_EQ(p.Read(), "abc");
  EXPECT_EQ(p.Redraws, 1);
  EXPECT_EQ(p.Screen.Row(2), "");  // the old prompt row is blanked
  EXPECT_EQ(p.Screen.Row(5), "P> abc");
  EXPECT_EQ(p.Place.Row, 5);
}

TEST(LineEditor, AfterFgThePromptIsDrawnAgainBelowWhatTheShellWrote) {
  PromptScreen p;
  p.Screen.TypeText("ab");
  // Backspace comes after the redraw, so it changes row 4 only. Unlike after a resize, the old row
  // is not blanked.
  p.Screen.TypeKeys({ScreenContinuedKey, BackspaceKey, EnterKey});
  // The shell wrote below the prompt while the run was stopped.
  p.RedrawRow = 4;
  EXPECT_EQ(p.Read(), "a");
  EXPECT_EQ(p.Screen.Row(2), "P> ab");  // the screen's history stays
  EXPECT_EQ(p.Screen.Row(4), "P> a");
}

}  // namespace

// A line of a definition typed at the console: kept with its CR LF, a
// Ctrl-Z kept and shown as ^Z, Esc ending the typing.
struct DefinitionLineCase {
  const char* Name;
  std::vector<std::uint16_t> Keys;  // Enter follows
  std::string Line;                 // what the reader gets, CR LF included
  std::string Shown;                // what the row shows
};

void PrintTo(const DefinitionLineCase& c, std::ostream* out) {
  *out << c.Name;
}

class DefinitionLine : public testing::TestWithParam<DefinitionLineCase> {};

std::string TypedDefinitionLine(MemoryScreen& screen) {
  char into[MaxDefinitionLine + 2];
  auto next = [&screen]() -> std::uint16_t {
    if (screen.Keys.empty()) return EnterKey;
    std::uint16_t key = screen.Keys.front();
    screen.Keys.pop_front();
    return key;
  };
  return std::string(into, EditDefinitionLine(screen, next, into));
}

TEST_P(DefinitionLine, KeepsTheLineAsTheReaderReadsIt) {
  const DefinitionLineCase& c = GetParam();
  MemoryScreen screen(80, 25);
  for (auto key : c.Keys) screen.Keys.push_back(key);
  screen.Keys.push_back(EnterKey);
  EXPECT_EQ(TypedDefinitionLine(screen), c.Line);
  EXPECT_EQ(screen.Row(1), c.Shown);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, DefinitionLine,
    testing::Values(
        DefinitionLineCase{"Plain", {'A', ' ', 'N'}, "A N\r\n", "A N"},
        DefinitionLineCase{"Empty", {}, "\r\n", ""},
        DefinitionLineCase{"BackspaceTakesTheLast",
                           {'~', 'N', 'A', 'M', 'X', BackspaceKey, 'E'},
                           "~NAME\r\n",
                           "~NAME"},
        DefinitionLineCase{"CtrlZKeptAndShownAsCaretZ", {EndOfTextKey}, "\x1A\r\n", "^Z"},
        DefinitionLineCase{"CtrlZInTheLine", {'x', EndOfTextKey, 'y'}, "x\x1Ay\r\n", "x^Zy"},
        DefinitionLineCase{"BackspaceTakesBackTheWholeCaretZ",
                           {'x', EndOfTextKey, BackspaceKey, 'y'},
                           "xy\r\n",
                           "xy"},
        DefinitionLineCase{"CtrlDAndOtherControlsLeftOut", {'a', 4, 1, 9, 'b'}, "ab\r\n", "ab"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(LineEditor, EscEndsTheTypingOfADefinitionAndTakesTheLineBack) {
  MemoryScreen screen(80, 25);
  screen.WriteText("done");
  screen.WriteLineEnd();
  screen.TypeKeys({'a', ' ', 'N', EscKey, 'b', EnterKey});
  EXPECT_EQ(TypedDefinitionLine(screen), "");
  EXPECT_EQ(screen.Row(2), "");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 2);
  // The keys after Esc are not taken.
  EXPECT_EQ(screen.Keys.size(), 2u);
}

TEST(LineEditor, KeepsADefinitionLineOf255Characters) {
  MemoryScreen screen(80, 25);
  screen.TypeLine(std::string(260, 'x'));
  EXPECT_EQ(TypedDefinitionLine(screen), std::string(255, 'x') + "\r\n");
  // The line wrapped over four rows; Enter left the cursor below them.
  EXPECT_EQ(screen.Row(4), std::string(15, 'x'));
  EXPECT_EQ(screen.CursorRow(), 5);
}
