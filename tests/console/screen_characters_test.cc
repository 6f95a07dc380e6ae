// SPDX-License-Identifier: MIT
// The characters the screen shows for the bytes of a definition: valid UTF-8
// as itself, every other byte as its character in code page 437, and on a
// screen of another character set `?` for everything outside 32 to 126.
#include "console/screen_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShownCase {
  const char* Name;
  std::string Bytes;
  char32_t CodePoint;
  std::size_t Length;
};

class Utf8Screen : public testing::TestWithParam<ShownCase> {};

TEST_P(Utf8Screen, ShowsTheNextCharacterAndSaysHowManyBytesItTook) {
  const ShownCase& c = GetParam();
  ShownCharacter shown = NextShownCharacter(c.Bytes);
  EXPECT_EQ(static_cast<std::uint32_t>(shown.CodePoint), static_cast<std::uint32_t>(c.CodePoint));
  EXPECT_EQ(shown.Length, c.Length);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenCharacters, Utf8Screen,
    testing::Values(
        ShownCase{"PlainLetter", "Mx", U'M', 1}, ShownCase{"Utf8TwoBytes", "\xC3\xBCller", U'ü', 2},
        ShownCase{"Utf8ThreeBytes", "\xE2\x94\x80", U'─', 3},
        ShownCase{"Utf8FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        ShownCase{"Utf8WideCharacter", "\xE6\x97\xA5", 0x65E5, 3},
        // Bytes that are not UTF-8 are the code page's characters.
        ShownCase{"Cp437UUmlaut", "\x81ller", U'ü', 1}, ShownCase{"Cp437Cent", "\x9B", U'¢', 1},
        ShownCase{"Cp437LineBeforeAscii", "\xC4x", U'─', 1},
        ShownCase{"Cp437BlankOfFF", "\xFF", 0xA0, 1},
        ShownCase{"LeadByteAtTheEnd", "\xC3", U'├', 1},
        ShownCase{"LeadByteWithoutContinuation", "\xC3z", U'├', 1},
        ShownCase{"ContinuationAlone", "\xA9", U'⌐', 1},
        ShownCase{"ThreeByteCutShort", "\xE2\x94", U'Γ', 1},
        ShownCase{"OverlongSlash", "\xC0\xAF", U'└', 1},
        ShownCase{"OverlongThreeBytes", "\xE0\x80\xAF", U'α', 1},
        ShownCase{"Surrogate", "\xED\xA0\x80", U'φ', 1},
        ShownCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", U'⌠', 1},
        ShownCase{"LeadBeyondF4", "\xF5\x80\x80\x80", U'⌡', 1},
        // A C1 control written as UTF-8 would still be a control: its bytes
        // are shown one by one.
        ShownCase{"C1ControlAsUtf8", "\xC2\x9B", U'┬', 1},
        ShownCase{"FirstCharacterAfterC1", "\xC2\xA0", 0xA0, 2},
        // Control bytes are the code page's symbols; NUL and tab blanks.
        ShownCase{"Smiley", "\x01", U'☺', 1}, ShownCase{"EscapeArrow", "\x1b[31m", U'←', 1},
        ShownCase{"CtrlZArrow", "\x1a", U'→', 1}, ShownCase{"Delete", "\x7f", U'⌂', 1},
        ShownCase{"Tab", "\t", U' ', 1}, ShownCase{"Nul", std::string(1, '\0'), U' ', 1},
        ShownCase{"FormFeed", "\x0c", U'♀', 1},
        // The screen acts on BEL, BS, LF and CR.
        ShownCase{"Bell", "\a", 7, 1}, ShownCase{"Backspace", "\b", 8, 1},
        ShownCase{"LineFeed", "\n", 10, 1}, ShownCase{"CarriageReturn", "\r", 13, 1}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(ScreenCharacters, EveryByteHasACharacterOfItsOwnAndNoneIsAControl) {
  for (int byte = 0; byte < 256; ++byte) {
    auto b = static_cast<unsigned char>(byte);
    char32_t shown = Cp437Character(b);
    if (IsScreenControl(b)) {
      EXPECT_EQ(shown, static_cast<char32_t>(b));
      continue;
    }
    EXPECT_GE(shown, 32u) << byte;
    EXPECT_NE(shown, 127u) << byte;
    EXPECT_FALSE(shown >= 0x80 && shown < 0xA0) << byte;
    if (byte >= 32 && byte < 127) {
      EXPECT_EQ(shown, static_cast<char32_t>(b));
    }
  }
}

struct AsciiCase {
  unsigned char Byte;
  char Shown;
};

TEST(ScreenCharacters, AnotherCharacterSetShowsAQuestionMarkOutside32To126) {
  const AsciiCase cases[] = {{'a', 'a'},  {' ', ' '},  {'~', '~'},  {'\t', ' '},
                             {0, '?'},    {1, '?'},    {0x1b, '?'}, {0x7f, '?'},
                             {0x81, '?'}, {0x9b, '?'}, {0xff, '?'}, {0xc3, '?'},
                             {7, 7},      {8, 8},      {10, 10},    {13, 13}};
  for (const AsciiCase& c : cases) EXPECT_EQ(ShownAsciiByte(c.Byte), c.Shown) << int(c.Byte);
}

TEST(ScreenCharacters, EncodedCharactersDecodeToThemselves) {
  const char32_t points[] = {U'a', 0xA0,   U'ü',   0x7FF,   0x800,
                             U'─', 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
  for (char32_t point : points) {
    char bytes[4];
    std::size_t length = EncodeUtf8(point, bytes);
    ShownCharacter shown = NextShownCharacter(std::string_view(bytes, length));
    EXPECT_EQ(shown.CodePoint, point);
    EXPECT_EQ(shown.Length, length);
  }
}

}  // namespace
