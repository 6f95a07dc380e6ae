// SPDX-License-Identifier: MIT
// The one place that decides how the run's screen is driven: a terminal
// driven with ANSI/VT sequences, or the plain stream; and whether colours
// are shown. Nothing else asks.
#pragma once

#include "console/screen_characters.h"

// A terminal screen when standard output is a terminal and TERM names one
// that is not "dumb" (`term` is TERM's value, nullptr when unset). On any
// other terminal the plain stream still shows the screen's characters: what
// reaches a terminal follows from its being one, not from TERM.
bool UseTerminalScreen(bool outputIsTerminal, const char* term);
// Colours unless NO_COLOR is set to a non-empty value (`noColor` is its
// value, nullptr when unset).
bool UseColour(const char* noColor);
// Keys are read only while standard output is the keyboard's own terminal:
// a run whose output goes to a file or a pipe (a pager, tee) leaves the
// terminal's modes alone and reads no key.
bool UseKeyboard(bool outputIsKeyboardTerminal);
// The characters the screen shows, from the locale's character set
// (`codeset` as nl_langinfo(CODESET) gives it; nullptr when unknown).
CharacterSet ScreenCharacterSet(const char* codeset);
