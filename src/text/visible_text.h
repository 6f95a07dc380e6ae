// SPDX-License-Identifier: MIT
// Control characters made visible, for the texts the tool writes about
// names that come from outside (file names, field and table names on
// standard error, names in the dialogue): no such text can reach a terminal
// as a control, wherever it goes (a log is read on a terminal later).
// Caret notation, as `cat -v` writes it: code n below 32 as `^` and the
// character n + 64 (ESC as `^[`, NUL as `^@`), DEL as `^?`, and a C1
// control U+0080 to U+009F in its UTF-8 form (C2 80 to C2 9F) as `M-^` and
// the character n - 64 (U+009B as `M-^[`). Every other byte stays as it is.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "text/sixteen_chars.h"

// True when every character of `text` is printable ASCII (32 to 126):
// nearly every text is, and is then looked at no further.
inline bool IsPrintableAscii(std::string_view text) {
  // A text of sixteen characters or more is looked at within itself,
  // sixteen a step (HoldsUnprintable); a shorter one, past which nothing is
  // ours to read, character by character.
  const std::size_t size = text.size();
  if (size < 16) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
  }
  return !HoldsUnprintable(text.data(), size);
}

// True when a C1 control in its UTF-8 form (C2 80 to C2 9F) starts at
// place `i` of `text`.
inline bool C1ControlAt(std::string_view text, std::size_t i) {
  return text[i] == '\xc2' && i + 1 < text.size() &&
         (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
}

// True when `text` holds a character that caret notation changes: most
// texts hold none and are handed on as they are.
bool HoldsControls(std::string_view text);

// `text` with its control characters in caret notation.
std::string VisibleText(std::string_view text);

// The same for one line: a final LF stays the line's end.
std::string VisibleLine(std::string_view line);
