/*
 * Ctrl-C only sets a flag that the program polls through BreakRequested, while SIGTERM and SIGHUP
 * restore the terminal, remove the registered file and end the process. The handlers learn what to
 * undo from the variables that SetRemoveOnSignal and SetTerminalRestorer fill.
 */
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "run/signals.h"

namespace {

volatile sig_atomic_t BreakFlag = 0;
char RemovePath[4096];
volatile sig_atomic_t HaveRemovePath = 0;
void (*volatile TerminalRestorer)() = nullptr;

void OnBreak(int) { BreakFlag = 1; }

void OnTerminate(int signal) {
  if (TerminalRestorer != nullptr) TerminalRestorer();
  if (HaveRemovePath) unlink(RemovePath);
  // Raising the signal again under its default action lets the parent process see which signal
  // ended this one.
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  Handle(SIGINT, OnBreak);
  Handle(SIGTERM, OnTerminate);
  Handle(SIGHUP, OnTerminate);
  // A closed screen stops nothing: failed screen writes are dropped.
  Handle(SIGPIPE, SIG_IGN);
}

bool BreakRequested() { return BreakFlag != 0; }

void SetRemoveOnSignal(const char* path) {
  // The flag is down while the buffer changes, because OnTerminate unlinks RemovePath whenever it
  // is set.
  HaveRemovePath = 0;
  if (path == nullptr) return;
  strncpy(RemovePath, path, sizeof(RemovePath) - 1);
  RemovePath[sizeof(RemovePath) - 1] = 0;
  HaveRemovePath = 1;
}

void SetTerminalRestorer(void (*restore)()) { TerminalRestorer = restore; }
