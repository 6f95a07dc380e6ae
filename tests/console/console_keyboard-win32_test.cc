// SPDX-License-Identifier: MIT
// The key codes of the Windows console's key events.
#include "console/console_keyboard-win32.h"

#include <gtest/gtest.h>

namespace {

// Builds Windows key events by hand and checks the one number each gives. A key with a character
// gives that character, a key without one gives a multiple of 256, and 0 means that the event
// gives no key.
KEY_EVENT_RECORD Key(WORD virtualKey, WORD scan, wchar_t typed, bool down = true) {
  KEY_EVENT_RECORD key{};
  key.bKeyDown = down ? TRUE : FALSE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = virtualKey;
  key.wVirtualScanCode = scan;
  key.uChar.UnicodeChar = typed;
  return key;
}

struct KeyCase {
  const char* What;
  KEY_EVENT_RECORD Event;
  std::uint16_t Code;
};

// F11 and F12 do not follow their scan codes: 87 gives 133 * 256 and 88 gives 134 * 256, while
// F10's 68 gives 68 * 256.
const KeyCase KeyCases[] = {
    {"Esc without a character", Key(VK_ESCAPE, 1, 0), 27},
    {"Esc with its character", Key(VK_ESCAPE, 1, 27), 27},
    {"a letter", Key('A', 30, L'a'), 'a'},
    {"Enter", Key(VK_RETURN, 28, 13), 13},
    {"Backspace", Key(VK_BACK, 14, 8), 8},
    {"F1", Key(VK_F1, 59, 0), 59 * 256},
    {"F10", Key(VK_F10, 68, 0), 68 * 256},
    {"F11", Key(VK_F11, 87, 0), 133 * 256},
    {"F12", Key(VK_F12, 88, 0), 134 * 256},
    {"Up", Key(VK_UP, 72, 0), 72 * 256},
    {"Delete", Key(VK_DELETE, 83, 0), 83 * 256},
    {"a release", Key('A', 30, L'a', false), 0},
    {"Shift alone", Key(VK_SHIFT, 42, 0), 0},
    {"Ctrl alone", Key(VK_CONTROL, 29, 0), 0},
    {"a character no code page byte holds", Key(0, 0, 0x263A), 0},
};

TEST(KeyEventCode, GivesThePcKeyboardCodes) {
  for (const auto& row : KeyCases) {
    EXPECT_EQ(KeyEventCode(row.Event), row.Code) << row.What;
  }
}

TEST(KeyEventCode, NeverGivesEscForAnExtendedKey) {
  // The range includes scan code 27, which would read as Esc if it were returned without the
  // factor of 256.
  for (WORD scan = 1; scan < 256; ++scan) {
    std::uint16_t code = KeyEventCode(Key(VK_F2, scan, 0));
    EXPECT_EQ(code % 256, 0) << scan;
    EXPECT_NE(code, 27) << scan;
  }
}

}  // namespace
