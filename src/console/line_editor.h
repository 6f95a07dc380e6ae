// SPDX-License-Identifier: MIT
// The typed-line editor that every screen with a keyboard shares: the
// characters are echoed as they are typed, Backspace takes back the last,
// Esc and Ctrl-U all of them, Ctrl-W the word before the cursor (as in the
// shell), Enter ends the line with a line end. On a screen of UTF-8
// characters a character typed as several bytes is one character: echoed
// once it is whole, and taken back whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/console.h"

// Codes of the editing keys as the keyboard gives them.
constexpr std::uint16_t BackspaceKey = 8;
constexpr std::uint16_t RuboutKey = 127;  // what most terminals send for Backspace
constexpr std::uint16_t EnterKey = 13;
constexpr std::uint16_t NewlineKey = 10;    // Ctrl-J, also an Enter
constexpr std::uint16_t EraseLineKey = 21;  // Ctrl-U
constexpr std::uint16_t EraseWordKey = 23;  // Ctrl-W
constexpr std::uint16_t EndOfTextKey = 26;  // Ctrl-Z

// Not keys: what a screen gives the editor when the screen under the line
// changed, so that the prompt and the line are drawn again.
constexpr std::uint16_t ScreenContinuedKey = 0xFE00;  // back after Ctrl-Z and fg
constexpr std::uint16_t ScreenResizedKey = 0xFD00;    // the window has a new size

// Waits for the keys of one line with `nextKey` (which waits for a key) and
// edits it on `screen`. Keeps at most `capacity` characters of the line in
// `into` and returns how many. With a `prompt` the line is drawn again with
// it when the screen changed, and a line that wrapped is taken back from the
// rows below the prompt's row at Enter.
std::size_t EditLine(Console& screen, const std::function<std::uint16_t()>& nextKey, char* into,
                     std::size_t capacity, Prompt* prompt = nullptr);

// Edits one line of a definition typed at the console, with `nextKey` as
// EditLine does, but for two keys: Ctrl-Z is kept in the line and shown as
// ^Z (a Ctrl-Z ends the definition where it stands, as in a file), and Esc
// ends the typing at once, the line taken back from the screen. Other
// control keys (Ctrl-D among them) are left out, as at the prompts. Puts
// at most MaxDefinitionLine bytes of the line and a CR LF into `into` and
// returns how many; 0 after Esc.
std::size_t EditDefinitionLine(Console& screen, const std::function<std::uint16_t()>& nextKey,
                               char* into);
