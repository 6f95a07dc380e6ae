// SPDX-License-Identifier: MIT
// Signals that end, pause or interrupt the run. The handlers only do what is
// safe inside a signal handler: set a flag, restore the terminal, remove the
// unfinished declaration file, then end the process as the signal asks.
#pragma once

#include <atomic>

// Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGTSTP
// (and ignores SIGPIPE and SIGXFSZ); on Windows, for the console's control events.
void InstallSignalHandlers();
// Notes the changes of the terminal window's size (SIGWINCH), for a screen
// on a terminal; nothing on Windows.
void WatchWindowChanges();

// Set once Ctrl-C is pressed; read through BreakRequested. An atomic that is
// always lock-free may be set inside a signal handler, and on Windows from
// the thread the console's control events come on.
extern std::atomic<bool> BreakFlag;  // In order to end the run at Ctrl-C
static_assert(std::atomic<bool>::is_always_lock_free);

// Ctrl-C was pressed: the console ends the run at its next screen write or
// key read. Asked on every line read and every field-block turn, so it is a
// load in place where it is called, no call.
inline bool BreakRequested() {
  return BreakFlag.load(std::memory_order_relaxed);
}

// True once after each change of the terminal window's size.
bool TakeWindowChanged();

// The unfinished declaration file that SIGTERM, SIGHUP or SIGQUIT removes
// before the process ends; nullptr for none. The path is copied.
// With `sameAs` (an open descriptor), the path is removed only when it is
// a name of that file: set before the name is made, so that a signal that
// comes as it is made finds it, and one that comes before, or while the
// name belongs to another file, removes nothing.
void SetRemoveOnSignal(const char* path, int sameAs = -1);
// The path set with a descriptor is now that file's name: removed without
// the comparison, which the descriptor's close would defeat.
void ConfirmRemoveOnSignal();

// Puts the terminal back as it was found; called from a signal handler, so
// it must be async-signal-safe. nullptr for none. SIGTERM, SIGHUP and
// SIGQUIT call it before the process ends, Ctrl-Z (SIGTSTP) before the
// process stops; the console takes the terminal back when the run goes on.
void SetTerminalRestorer(void (*restore)());
