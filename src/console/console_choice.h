// The one place that decides how the run's screen is driven: a terminal
// driven with ANSI/VT sequences, or the plain stream; and whether colours
// are shown. Nothing else asks.
#pragma once

// A terminal screen when standard output is a terminal and TERM names one
// that is not "dumb" (`term` is TERM's value, nullptr when unset).
bool UseTerminalScreen(bool outputIsTerminal, const char* term);
// Colours unless NO_COLOR is set to a non-empty value (`noColor` is its
// value, nullptr when unset).
bool UseColour(const char* noColor);
