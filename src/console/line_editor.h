// The typed-line editor that every screen with a keyboard shares: the
// characters are echoed as they are typed, Backspace takes back the last,
// Esc all of them, Enter ends the line with a line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/console.h"

// Codes of the editing keys as the keyboard gives them.
constexpr std::uint16_t BackspaceKey = 8;
constexpr std::uint16_t RuboutKey = 127;  // what most terminals send for Backspace
constexpr std::uint16_t EnterKey = 13;
constexpr std::uint16_t NewlineKey = 10;  // Ctrl-J, also an Enter

// Waits for the keys of one line with `nextKey` (which waits for a key) and
// edits it on `screen`. Keeps at most `capacity` characters of the line in
// `into` and returns how many.
std::size_t EditLine(Console& screen, const std::function<std::uint16_t()>& nextKey, char* into,
                     std::size_t capacity);
