// SPDX-License-Identifier: MIT
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/signals.h"

std::atomic<bool> BreakFlag{false};

namespace {

volatile sig_atomic_t WindowFlag = 0;
char RemovePath[4096];
volatile sig_atomic_t HaveRemovePath = 0;
volatile sig_atomic_t RemoveSameAs = -1;
void (*volatile TerminalRestorer)() = nullptr;

// While the handlers are set, a signal that comes is noted and handled
// once all are set, unless it was one ignored when the process started.
volatile sig_atomic_t Installing = 0;
volatile sig_atomic_t Came[NSIG] = {};

bool Deferred(int signal) {
  if (!Installing) return false;
  Came[signal] = 1;
  return true;
}

// The action that runs `handler` with `flags`, blocking no other signal.
struct sigaction ActionOf(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  return action;
}

// A Ctrl-C or a window change must end a wait for a key: those handlers do
// not restart the interrupted call.
void Handle(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action = ActionOf(handler, flags);
  sigaction(signal, &action, nullptr);
}

void OnBreak(int signal) {
  if (Deferred(signal)) return;
  BreakFlag.store(true, std::memory_order_relaxed);
}

// The unfinished file's name, where it is one: with a descriptor to compare,
// only while the name is that file's.
void RemoveUnfinished() {
  if (!HaveRemovePath) return;
  int sameAs = RemoveSameAs;
  if (sameAs >= 0) {
    struct stat named, opened;
    if (lstat(RemovePath, &named) != 0 || fstat(sameAs, &opened) != 0 ||
        named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
      return;
    }
  }
  unlink(RemovePath);
}

void OnTerminate(int signal) {
  if (Deferred(signal)) return;
  if (TerminalRestorer != nullptr) TerminalRestorer();
  RemoveUnfinished();
  Handle(signal, SIG_DFL);
  raise(signal);
}

void OnWindowChange(int) {
  WindowFlag = 1;
}

// Ctrl-Z: the terminal is put back, then the process stops as it would
// without a handler; it goes on here when it is continued.
void OnStop(int signal) {
  if (Deferred(signal)) return;
  int savedErrno = errno;
  if (TerminalRestorer != nullptr) TerminalRestorer();
  Handle(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);
  Handle(signal, OnStop, SA_RESTART);
  errno = savedErrno;
}

// A signal ignored when the process started stays ignored: nohup's SIGHUP,
// SIGINT of a job started in the background by a shell without job control.
// The handler is set and the old action taken in one call, and an ignored
// signal is given its action back; one that comes meanwhile is noted by the
// handler and dropped, so that one that was ignored is never handled.
// True when the signal is handled.
bool HandleUnlessIgnored(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action = ActionOf(handler, flags);
  struct sigaction found {};
  if (sigaction(signal, &action, &found) != 0) return false;
  if (found.sa_handler != SIG_IGN) return true;
  sigaction(signal, &found, nullptr);
  return false;
}

}  // namespace

void InstallSignalHandlers() {
  Installing = 1;
  struct {
    int Signal;
    void (*Handler)(int);
    int Flags;
    bool Handled;
  } ending[] = {{SIGINT, OnBreak, 0, false},
                {SIGTERM, OnTerminate, 0, false},
                {SIGHUP, OnTerminate, 0, false},
                // Ctrl-\ ends the run as SIGTERM does, and the status says SIGQUIT.
                {SIGQUIT, OnTerminate, 0, false},
                {SIGTSTP, OnStop, SA_RESTART, false}};
  for (auto& one : ending) one.Handled = HandleUnlessIgnored(one.Signal, one.Handler, one.Flags);
  Installing = 0;
  // What came meanwhile is handled now.
  for (const auto& one : ending) {
    if (Came[one.Signal] && one.Handled) raise(one.Signal);
  }
  // A closed screen stops nothing: failed screen writes are dropped.
  Handle(SIGPIPE, SIG_IGN);
  // A limit on the size of files (ulimit -f) fails the write that passes it
  // with its error, and the run ends as every write failure does.
  Handle(SIGXFSZ, SIG_IGN);
}

void WatchWindowChanges() {
  Handle(SIGWINCH, OnWindowChange);
}

bool TakeWindowChanged() {
  if (!WindowFlag) return false;
  WindowFlag = 0;
  return true;
}

void SetRemoveOnSignal(const char* path, int sameAs) {
  HaveRemovePath = 0;
  if (path == nullptr) return;
  strncpy(RemovePath, path, sizeof(RemovePath) - 1);
  RemovePath[sizeof(RemovePath) - 1] = 0;
  RemoveSameAs = sameAs;
  HaveRemovePath = 1;
}

void ConfirmRemoveOnSignal() {
  RemoveSameAs = -1;
}

void SetTerminalRestorer(void (*restore)()) {
  TerminalRestorer = restore;
}
