// SPDX-License-Identifier: MIT
// The key codes of the Windows console's key events.
#include "console/console_keyboard-win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the event of one key press or, with down false, of its release. The zeroed record leaves
// the control key state empty, so no Shift, Ctrl or Alt is held.
KEY_EVENT_RECORD Key(WORD virtualKey, WORD scan, wchar_t typed, bool down = true) {
  KEY_EVENT_RECORD key{};
  key.bKeyDown = down ? TRUE : FALSE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = virtualKey;
  key.wVirtualScanCode = scan;
  key.uChar.UnicodeChar = typed;
  return key;
}

// An empty Codes means that the event must give nothing.
struct KeyCase {
  const char* What;
  KEY_EVENT_RECORD Event;
  std::vector<std::uint16_t> Codes;
};

// highSurrogate carries the first half of a UTF-16 pair from one call to the next, so a caller
// that tests pairs passes the same variable each time.
std::vector<std::uint16_t> CodesOf(const KEY_EVENT_RECORD& key, wchar_t& highSurrogate) {
  std::uint16_t codes[MaxEventCodes];
  std::size_t count = KeyEventCodes(key, highSurrogate, codes);
  return std::vector<std::uint16_t>(codes, codes + count);
}

// Starts with no half pending, so rows cannot affect one another.
std::vector<std::uint16_t> CodesOf(const KEY_EVENT_RECORD& key) {
  wchar_t highSurrogate = 0;
  return CodesOf(key, highSurrogate);
}

// A key without a character gives its scan code times 256, as F1 gives 59 * 256. Esc gives 27 even
// without one, and F11 and F12 give 133 and 134 in place of their scan codes 87 and 88.
const KeyCase KeyCases[] = {
    {"Esc without a character", Key(VK_ESCAPE, 1, 0), {27}},
    {"Esc with its character", Key(VK_ESCAPE, 1, 27), {27}},
    {"a letter", Key('A', 30, L'a'), {'a'}},
    {"Enter", Key(VK_RETURN, 28, 13), {13}},
    {"Backspace", Key(VK_BACK, 14, 8), {8}},
    {"F1", Key(VK_F1, 59, 0), {59 * 256}},
    {"F10", Key(VK_F10, 68, 0), {68 * 256}},
    {"F11", Key(VK_F11, 87, 0), {133 * 256}},
    {"F12", Key(VK_F12, 88, 0), {134 * 256}},
    {"Up", Key(VK_UP, 72, 0), {72 * 256}},
    {"Delete", Key(VK_DELETE, 83, 0), {83 * 256}},
    {"a release", Key('A', 30, L'a', false), {}},
    {"Shift alone", Key(VK_SHIFT, 42, 0), {}},
    {"Ctrl alone", Key(VK_CONTROL, 29, 0), {}},
    // Characters outside ASCII are their UTF-8 bytes, whatever the code page.
    {"u with diaeresis", Key(0, 0, 0xFC), {0xC3, 0xBC}},
    {"omega", Key(0, 0, 0x3A9), {0xCE, 0xA9}},
    {"a smiling face", Key(0, 0, 0x263A), {0xE2, 0x98, 0xBA}},
    {"half of a pair alone", Key(0, 0, 0xDE00), {}},
};

TEST(KeyEventCodes, GivesThePcKeyboardCodesAndUtf8Bytes) {
  for (const auto& row : KeyCases) {
    EXPECT_EQ(CodesOf(row.Event), row.Codes) << row.What;
  }
}

// A character beyond U+FFFF comes as the two halves of a UTF-16 pair.
TEST(KeyEventCodes, JoinsTheTwoHalvesOfACharacter) {
  wchar_t highSurrogate = 0;
  // The first half gives no codes and is kept; with the second it makes U+1F600, four UTF-8 bytes.
  EXPECT_TRUE(CodesOf(Key(0, 0, 0xD83D), highSurrogate).empty());
  EXPECT_EQ(CodesOf(Key(0, 0, 0xDE00), highSurrogate),
            (std::vector<std::uint16_t>{0xF0, 0x9F, 0x98, 0x80}));
  // The kept half must be cleared, or it would still be pending at the next key.
  EXPECT_EQ(highSurrogate, 0);
}

TEST(KeyEventCodes, NeverGivesEscForAnExtendedKey) {
  for (WORD scan = 1; scan < 256; ++scan) {
    std::vector<std::uint16_t> codes = CodesOf(Key(VK_F2, scan, 0));
    // Stops the test here on a wrong count, since codes[0] is read next.
    ASSERT_EQ(codes.size(), 1u) << scan;
    EXPECT_EQ(codes[0] % 256, 0) << scan;
    EXPECT_NE(codes[0], 27) << scan;
  }
}

}  // namespace
