// SPDX-License-Identifier: MIT
#include "console/terminal_state-posix.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "system/signals.h"

namespace {

// Plain data only: a signal handler reads all of it.
int TtyFd = -1;
termios FoundMode;
volatile sig_atomic_t HaveFoundMode = 0;
volatile sig_atomic_t Changed = 0;
int ColourFd = -1;

// SGR 39: the terminal's default foreground colour.
constexpr char DefaultColour[] = "\x1b[39m";

}  // namespace

volatile sig_atomic_t TerminalRestoredFlag = 0;

void KeepFoundMode(int ttyFd, const termios& found) {
  TtyFd = ttyFd;
  FoundMode = found;
  HaveFoundMode = 1;
  SetTerminalRestorer(RestoreTerminal);
}

void NoteModeChanged(bool changed) {
  Changed = changed ? 1 : 0;
}

bool ModeChanged() {
  return Changed != 0;
}

void NoteColourUsed(int outFd) {
  ColourFd = outFd;
  SetTerminalRestorer(RestoreTerminal);
}

void RestoreFoundMode(bool dropKeys) {
  if (HaveFoundMode && Changed) {
    // Keys typed while the run owned the keyboard are the run's: those it
    // did not take (the last few milliseconds' worth, a late answer to a
    // position query) are dropped, never handed to the shell.
    if (dropKeys) tcflush(TtyFd, TCIFLUSH);
    tcsetattr(TtyFd, TCSANOW, &FoundMode);
    Changed = 0;
  }
}

void RestoreTerminal() {
  int savedErrno = errno;
  if (ColourFd >= 0) {
    ssize_t written = write(ColourFd, DefaultColour, sizeof(DefaultColour) - 1);
    (void)written;  // nothing more can be done from here
  }
  RestoreFoundMode();
  TerminalRestoredFlag = 1;
  errno = savedErrno;
}

bool TakeTerminalRestored() {
  if (!TerminalRestoredFlag) return false;
  TerminalRestoredFlag = 0;
  return true;
}
