// SPDX-License-Identifier: MIT
// What the run changes on the user's terminal, kept where a signal handler
// can put it back: the keyboard mode of the controlling terminal and the
// colour of the screen. Restoring is registered once with the signal seam,
// so no way out (normal end, Esc, I/O error, Ctrl-C, SIGTERM, SIGHUP, SIGQUIT,
// Ctrl-Z) can forget it.
#pragma once

#include <signal.h>
#include <termios.h>

// The terminal `ttyFd` in the mode it was found in, taken before any change.
void KeepFoundMode(int ttyFd, const termios& found);
// The keyboard mode is now changed (true) or back as found (false).
void NoteModeChanged(bool changed);
bool ModeChanged();

// The screen on `outFd` shows colours: restoring writes the default
// foreground there; -1 for none.
void NoteColourUsed(int outFd);

// Puts the keyboard mode back as it was found, and drops the keys typed and
// not yet read unless `dropKeys` is false (they are typed input then).
void RestoreFoundMode(bool dropKeys = true);

// Puts the mode and the colour back. Safe inside a signal handler; doing it
// twice does no harm.
void RestoreTerminal();

// True once after RestoreTerminal ran while the run goes on (Ctrl-Z and
// then fg): the console takes the terminal back.
bool TakeTerminalRestored();
// Set by RestoreTerminal, cleared by TakeTerminalRestored; looked at without
// a call wherever the screen writes.
extern volatile sig_atomic_t TerminalRestoredFlag;
inline bool TerminalRestoreWaiting() {
  return TerminalRestoredFlag != 0;
}
