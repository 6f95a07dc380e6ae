// Reading a typed line: echo, Backspace, Esc, Enter, the 126-character limit
// and the caller's capacity, on a screen the size of the user's.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_screen.h"

namespace {

constexpr std::uint16_t Up = 72 * 256;
constexpr std::uint16_t F1 = 59 * 256;

std::string Typed(MemoryScreen& screen, std::size_t capacity = 200) {
  char into[200];
  std::size_t kept = screen.ReadLine(into, capacity);
  return std::string(into, kept);
}

struct LineCase {
  const char* Name;
  std::vector<std::uint16_t> Keys;  // Enter follows
  std::string Line;                 // what the caller gets, and what the screen shows
};

// A failure names the case, not the bytes of the record.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.Name;
}

class TypedLine : public testing::TestWithParam<LineCase> {};

TEST_P(TypedLine, KeepsAndShowsTheEditedText) {
  const LineCase& c = GetParam();
  MemoryScreen screen(80, 25);
  screen.WriteText("Name>");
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
                    LineCase{"ExtendedKeysIgnored", {'a', Up, F1, 'b'}, "ab"},
                    LineCase{"OtherControlCodesIgnored", {'a', 1, 9, 26, 'b'}, "ab"},
                    LineCase{"HighCharactersKept", {0xE9, 'x'}, "\xE9x"},
                    LineCase{"CtrlJIsEnter", {'a', NewlineKey, 'b'}, "a"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineEditor, KeepsAtMost126CharactersAndTheCallerAsManyAsItsCapacity) {
  MemoryScreen screen(80, 25);
  screen.TypeLine(std::string(130, 'x'));
  EXPECT_EQ(Typed(screen), std::string(126, 'x'));
  screen.TypeLine(std::string(100, 'y'));
  EXPECT_EQ(Typed(screen, 79), std::string(79, 'y'));
}

TEST(LineEditor, TakingBackWorksAcrossTheWrapToTheNextRow) {
  MemoryScreen screen(10, 5);
  screen.WriteText("Name: ");
  screen.TypeText("abcdefg");
  screen.TypeKeys({BackspaceKey, BackspaceKey, BackspaceKey, BackspaceKey, 'Z', EnterKey});
  EXPECT_EQ(Typed(screen), "abcZ");
  EXPECT_EQ(screen.Row(1), "Name: abcZ");
  EXPECT_EQ(screen.Row(2), "");
}

TEST(LineEditor, EscClearsAWrappedLineAfterTheScreenScrolled) {
  MemoryScreen screen(10, 2);
  screen.MoveCursor(1, 2);
  screen.WriteText("Name: ");
  screen.TypeText("abcdefg");
  screen.TypeKeys({EscKey, 'q', EnterKey});
  EXPECT_EQ(Typed(screen), "q");
  EXPECT_EQ(screen.Row(1), "Name: q");
}

TEST(LineEditor, EchoUsesTheCurrentColour) {
  MemoryScreen screen(80, 25);
  screen.SetColour(Green);
  screen.TypeLine("ab");
  Typed(screen);
  EXPECT_EQ(screen.ColourAt(1, 1), Green);
  EXPECT_EQ(screen.ColourAt(2, 1), Green);
}

}  // namespace
