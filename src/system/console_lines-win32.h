// SPDX-License-Identifier: MIT
// Lines typed at the Windows console and read as text: an answer to a
// prompt while the screen goes to a file, a definition read from CON or
// from a standard input that is the console. They are read in the
// console's own line mode (line input, echo, processed input), with its
// echo and editing, as a POSIX terminal's cooked mode reads them, whatever
// mode the tool's keyboard keeps for its keys; the mode found is given back
// after each read. The text comes as UTF-16 and is handed on as UTF-8,
// whatever the console's code page.
#pragma once

#include <windows.h>

#include <cstddef>

// True when `handle` is the console's input.
bool IsConsoleInput(HANDLE handle);

// Reads what the console gives of the lines typed, at most `size` bytes
// (at least 1) of it, into `into`; `got` 0 at the end of the input, or
// after Ctrl-C or Ctrl-Break, which the run then ends at. A Ctrl-Z
// typed is handed on as the byte 26. Returns 0 or the system's error.
DWORD ReadConsoleLines(HANDLE input, char* into, std::size_t size, std::size_t& got);

// Ctrl-C or Ctrl-Break was pressed: a line read in progress ends at once
// (some consoles go on reading the line), and the run then ends.
void WakeConsoleLineRead();

// A definition is read from the console's lines from now on: the keyboard
// no longer takes keys, which would take typed-ahead input from them.
void UseConsoleLines();
bool ConsoleLinesInUse();

// Called before every read of the console's lines, so that the screen shows
// all that was written before the typing starts; none when null.
void SetBeforeConsoleRead(void (*before)());
