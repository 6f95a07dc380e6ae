// SPDX-License-Identifier: MIT
// A run ended from outside never costs the declaration file: killed at any
// moment (SIGKILL, SIGTERM, SIGHUP, Ctrl-C) it leaves the old file or, after
// a completed run, the whole new one, never a mix, and no unfinished file
// beside it. A screen that closes stops nothing. The runs that are killed
// while they read get their definition held open, so that they cannot
// complete before the signal, whatever the machine's speed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/child_process.h"
#include "support/held_definition.h"
#include "support/process_run.h"

namespace {

constexpr const char* OldDeclarations = "{ the declarations of the run before }\n";

// Enough tables that writing the declaration file takes a while.
std::string LongDefinition() {
  std::string text;
  for (int t = 0; t < 4000; ++t) {
    std::string name = "T" + std::to_string(t);
    text += "~NAME " + name + " Table " + std::to_string(t) + "\r\n~SAVEALL\r\n~INDEX ID\r\n";
    text += "~FIELDS\r\nID N Key\r\nCODE A 12 Code\r\nWHEN D\r\nPRICE $ Net price\r\n~END\r\n";
  }
  return text;
}

struct Files : ScratchDir {
  Files() { Write("in.pdf", LongDefinition()); }
  std::vector<std::string> Args() const { return {Path() + "/in.pdf", Path() + "/out.ptd"}; }
};

// The same, with the definition given through a FIFO held open.
struct HeldFiles : ScratchDir {
  HeldDefinition Definition{Path() + "/in.pdf"};
  std::vector<std::string> Args() const { return {Path() + "/in.pdf", Path() + "/out.ptd"}; }
};

// The declarations of a completed run.
const std::string& CompletedRun() {
  static const std::string completed = [] {
    Files files;
    EXPECT_EQ(WaitChild(StartChild(PDXDECL_BINARY, files.Args(), {})).Status, 0);
    return files.Read("out.ptd");
  }();
  return completed;
}

struct Tally {
  int Killed = 0;     // ended by the signal before it completed
  int Completed = 0;  // had completed when the signal came
  // Files left beside the declaration file: unfinished ones, and whole new
  // ones named for the rename by a run killed in the instant before it.
  int Unfinished = 0;
  int Whole = 0;
};

// Counts what the run left in `files` beside its own two files.
void CountLeftovers(const ScratchDir& files, const std::string& completed, Tally& tally) {
  for (const std::string& name : DirectoryNames(files.Path())) {
    if (name == "in.pdf" || name == "out.ptd") continue;
    (files.Read(name) == completed ? tally.Whole : tally.Unfinished)++;
  }
}

// While it lives, the runs started are not checked for leaks at their exit,
// where a sanitizer build does that check: a kill that lands while the check
// runs makes the checker report only that it could not stop the thread, a
// report of the kill and not of the run. Every other run is checked.
class NoLeakCheckAtExit {
 public:
  NoLeakCheckAtExit() {
    const char* options = std::getenv("ASAN_OPTIONS");
    Had = options != nullptr;
    if (Had) Old = options;
    std::string changed = Had ? Old + ":detect_leaks=0" : "detect_leaks=0";
    setenv("ASAN_OPTIONS", changed.c_str(), 1);
  }
  ~NoLeakCheckAtExit() {
    if (Had) {
      setenv("ASAN_OPTIONS", Old.c_str(), 1);
    } else {
      unsetenv("ASAN_OPTIONS");
    }
  }
  NoLeakCheckAtExit(const NoLeakCheckAtExit&) = delete;
  NoLeakCheckAtExit& operator=(const NoLeakCheckAtExit&) = delete;

 private:
  bool Had = false;
  std::string Old;
};

// Checks what a run stopped by `signal` at `moment` left behind, and how it
// ended. Held open, the definition cannot end before a stop while the run
// reads, so the run keeps the old file and leaves nothing beside it; once
// the declaration file holds the new text, nothing takes it back; at the
// end, whatever the instant, the old file or the whole new one.
void CheckStopped(int signal, StopMoment moment, const ChildEnd& end, const HeldFiles& files,
                  Tally& tally) {
  const std::string& completed = CompletedRun();
  std::string left = files.Read("out.ptd");
  bool old = left == OldDeclarations;
  EXPECT_TRUE(old || left == completed) << "a mix of " << left.size() << " bytes";
  if (moment == StopMoment::WhileReading) {
    EXPECT_TRUE(old) << "a run stopped while it read replaced the declaration file";
    // Ctrl-C stops the run with 255; any other signal ends it.
    if (signal == SIGINT) {
      EXPECT_EQ(end.Status, 255);
    } else {
      EXPECT_EQ(end.Signal, signal);
    }
  } else if (end.Signal == 0 && end.Status != 255) {
    // Ended by the signal, stopped by Ctrl-C (255), or completed.
    EXPECT_EQ(end.Status, 0);
  }
  if (moment == StopMoment::AfterTheReplacement) {
    EXPECT_EQ(left, completed);
  }
  (old ? tally.Killed : tally.Completed)++;
  Tally counted;
  CountLeftovers(files, completed, counted);
  if (moment != StopMoment::AtTheEnd) {
    EXPECT_EQ(counted.Unfinished + counted.Whole, 0);
  }
  tally.Unfinished += counted.Unfinished;
  tally.Whole += counted.Whole;
}

// Sends `signal` to `runs` runs at moments spread over the whole run, and
// checks what each left behind.
Tally KillAtMomentsOfTheRun(int signal, int runs) {
  const std::string definition = LongDefinition();
  NoLeakCheckAtExit killedRuns;
  Tally tally;
  for (const StopPlan& plan : SpreadStops(runs, definition.size())) {
    HeldFiles files;
    files.Write("out.ptd", OldDeclarations);
    pid_t child = StartChild(PDXDECL_BINARY, files.Args(), {});
    SCOPED_TRACE("stop " + std::to_string(static_cast<int>(plan.Moment)) + " after " +
                 std::to_string(plan.Given) + " of " + std::to_string(definition.size()) +
                 " bytes");
    EXPECT_TRUE(BringToStop(files.Definition, plan, definition, child, files.Path() + "/out.ptd",
                            CompletedRun()))
        << "the run ended before the signal";
    kill(child, signal);
    ChildEnd end = WaitChild(child);
    files.Definition.End();
    CheckStopped(signal, plan.Moment, end, files, tally);
  }
  return tally;
}

TEST(InterruptedRun, SigkillAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
  Tally tally = KillAtMomentsOfTheRun(SIGKILL, 30);
  // Every run killed while it read kept the old file.
  EXPECT_GE(tally.Killed, 30 - 30 / 4);
  EXPECT_GE(tally.Completed, 30 / 8);
  std::printf(
      "SIGKILL: %d runs kept the old file, %d had completed; %d unfinished and %d whole "
      "new files left\n",
      tally.Killed, tally.Completed, tally.Unfinished, tally.Whole);
  // The unfinished file has no name while the run writes it, so a kill that
  // no handler sees leaves nothing beside the declaration file either. Only
  // a kill in the instant between naming the finished file and the rename
  // can leave one, and then it is the whole new file.
  EXPECT_EQ(tally.Unfinished, 0);
}

TEST(InterruptedRun, CaughtSignalsAlsoRemoveTheUnfinishedFile) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    Tally tally = KillAtMomentsOfTheRun(signal, 12);
    EXPECT_EQ(tally.Unfinished + tally.Whole, 0);
    EXPECT_GE(tally.Killed, 12 - 12 / 4);
    EXPECT_GE(tally.Completed, 12 / 8);
  }
}

TEST(InterruptedRun, AScreenThatClosesStopsNothing) {
  // pdxdecl in.pdf out.ptd | head -3
  Files files;
  files.Write("out.ptd", OldDeclarations);
  Pipe screen;
  pid_t child =
      StartChild(PDXDECL_BINARY, files.Args(),
                 {.WorkDir = "", .Unprivileged = false, .Stdin = -1, .Stdout = screen.Write});
  screen.CloseWrite();
  int lines = 0;
  char c;
  while (lines < 3 && read(screen.Read, &c, 1) == 1) lines += c == '\n';
  screen.CloseRead();
  ChildEnd end = WaitChild(child);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(end.Signal, 0) << strsignal(end.Signal);
  EXPECT_EQ(end.Status, 0);
  EXPECT_TRUE(files.Read("out.ptd") == CompletedRun()) << "the declaration file is not whole";
}

}  // namespace
