// SPDX-License-Identifier: MIT
// The characters the screen shows for the bytes of a text: those of the text
// screen the definitions were written for. On a screen of UTF-8 characters a
// text (a line) that is valid UTF-8 is shown as itself, and in any other
// every byte from 128 up is its character in code page 437; control bytes
// are that code page's symbols in both. On a screen of any other character
// set every byte outside 32 to 126 is a `?`.
// So no byte of a definition reaches a terminal as a control. Which of the
// two rules applies, and how many cells a character takes, is the platform's
// to say.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/unicode.h"

// Which of the two rules a screen follows.
enum class CharacterSet {
  Other,  // `?` for every byte outside 32 to 126
  Utf8,   // UTF-8 as itself, other bytes as code page 437
};

// BEL, BS, LF and CR are acted on by the screen, not shown.
bool IsScreenControl(unsigned char byte);

// One character that the screen shows for the start of a text.
struct ShownCharacter {
  // What the screen shows; BEL, BS, LF and CR stand for themselves.
  char32_t CodePoint = 0;
  // How many bytes of the text it takes: the length of a valid UTF-8
  // character, 1 for any other byte.
  std::size_t Length = 0;
};

// The character a UTF-8 screen shows for the start of `text`, which is not
// empty. Valid UTF-8 is itself, except the C1 controls U+0080 to U+009F,
// whose bytes are shown one by one like other bytes that are not UTF-8.
ShownCharacter NextShownCharacter(std::string_view text);

// A UTF-8 screen shows a text written to it either as UTF-8 or as code page
// 437 throughout, never a mixture: a line of a DOS file holds pairs of
// bytes that happen to be valid UTF-8 (the corners of a box). The text is
// shown as UTF-8 when every byte from 128 up in it belongs to a valid UTF-8
// character other than a C1 control.
bool ShownAsUtf8(std::string_view text);

// True when every byte from 128 up in `text` belongs to a valid UTF-8
// character (a C1 control among them).
bool IsValidUtf8(std::string_view text);

// The character of code page 437 for one byte: 128 to 255 as the code
// page's letters and lines, the control bytes and 127 as its symbols, NUL
// and tab as a blank. BEL, BS, LF and CR stand for themselves.
char32_t Cp437Character(unsigned char byte);

// NextShownCharacter for a text of which ShownAsUtf8 said `asUtf8`: when
// false, every byte from 128 up is its character in code page 437.
inline ShownCharacter NextShownCharacter(std::string_view text, bool asUtf8) {
  if (asUtf8) return NextShownCharacter(text);
  return {Cp437Character(static_cast<unsigned char>(text[0])), 1};
}

// The symbol of code page 437 for a control byte (below 32) of a text from
// outside, BEL, BS, LF and CR too: such a text only ever shows characters,
// and none of its bytes moves the cursor or sounds.
char32_t ControlSymbol(unsigned char byte);

// The character a screen of another character set shows for one byte: 32 to
// 126 as themselves, a tab as a blank, every other byte as `?`. BEL, BS, LF
// and CR stand for themselves.
char ShownAsciiByte(unsigned char byte);
