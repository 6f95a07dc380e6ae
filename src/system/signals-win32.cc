// SPDX-License-Identifier: MIT
// The console's control events on Windows, the counterparts of the POSIX
// signals. Ctrl-C and Ctrl-Break only set a flag: the console ends the run at
// its next screen write or key read. Closing the console window, logging off
// or shutting down puts the console's colour back; the process then ends,
// and the unfinished declaration file, marked to be deleted when its handle
// closes, goes with it. Such a stop waits while the old declaration file is
// being overwritten with the new text.
#include <windows.h>

#include "system/console_lines-win32.h"
#include "system/signals.h"
#include "system/stop_events-win32.h"

std::atomic<bool> BreakFlag{false};

namespace {

void (*volatile ConsoleRestorer)() = nullptr;  // puts the console back at a close
SRWLOCK StopHold = SRWLOCK_INIT;  // held by a copy over the old file, which a stop waits for

BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      BreakFlag.store(true);
      WakeConsoleLineRead();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Taken for good: the process ends, and no copy may begin after.
      AcquireSRWLockExclusive(&StopHold);
      if (ConsoleRestorer != nullptr) ConsoleRestorer();
      return FALSE;  // the system's own handler ends the process
    default:
      return FALSE;
  }
}

}  // namespace

void InstallSignalHandlers() {
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

// The size of the console is asked for at every position query instead.
bool TakeWindowChanged() {
  return false;
}

// Nothing to remember: the temporary file is deleted with its handle.
void SetRemoveOnSignal(const char*, int) {}
void ConfirmRemoveOnSignal() {}
void WatchWindowChanges() {}

void HoldStopEvents() {
  AcquireSRWLockExclusive(&StopHold);
}

void ReleaseStopEvents() {
  ReleaseSRWLockExclusive(&StopHold);
}

void SetTerminalRestorer(void (*restore)()) {
  ConsoleRestorer = restore;
}
