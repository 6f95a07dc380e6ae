// SPDX-License-Identifier: MIT
// A run ended from outside never costs the declaration file: killed at any
// moment (SIGKILL, SIGTERM, SIGHUP, Ctrl-C) it leaves the old file or, after
// a completed run, the whole new one, never a mix, and no unfinished file
// beside it. A screen that closes stops nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "support/child_process.h"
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

// The declarations of a completed run, and how long one takes.
struct Completed {
  std::string Text;
  std::chrono::microseconds Duration;
};

const Completed& CompletedRun() {
  static Completed completed = [] {
    Files files;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitChild(StartChild(PDXDECL_BINARY, files.Args(), {})).Status, 0);
    auto took = std::chrono::steady_clock::now() - start;
    return Completed{files.Read("out.ptd"),
                     std::chrono::duration_cast<std::chrono::microseconds>(took)};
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

// Sends `signal` at moments spread over the whole run, with some jitter, and
// checks what each run left behind.
Tally KillAtRandomMoments(int signal, int runs) {
  const Completed& completed = CompletedRun();
  NoLeakCheckAtExit killedRuns;
  std::mt19937 random(12345 + signal);
  Tally tally;
  for (int i = 0; i < runs; ++i) {
    Files files;
    files.Write("out.ptd", OldDeclarations);
    double share = 1.2 * (i + std::uniform_real_distribution<>(0, 1)(random)) / runs;
    auto delay = std::chrono::microseconds(
        static_cast<long>(share * static_cast<double>(completed.Duration.count())));
    pid_t child = StartChild(PDXDECL_BINARY, files.Args(), {});
    std::this_thread::sleep_for(delay);
    kill(child, signal);
    ChildEnd end = WaitChild(child);
    std::string left = files.Read("out.ptd");
    SCOPED_TRACE("run " + std::to_string(i) + ", signal after " + std::to_string(delay.count()) +
                 " us");
    bool old = left == OldDeclarations;
    EXPECT_TRUE(old || left == completed.Text) << "a mix of " << left.size() << " bytes";
    // Ended by the signal, stopped by Ctrl-C (255), or completed.
    if (end.Signal == 0 && end.Status != 255) {
      EXPECT_EQ(end.Status, 0);
    }
    (old ? tally.Killed : tally.Completed)++;
    CountLeftovers(files, completed.Text, tally);
  }
  return tally;
}

TEST(InterruptedRun, SigkillAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
  Tally tally = KillAtRandomMoments(SIGKILL, 30);
  // The moments spread over the run (and past its end, when the machine is
  // not busy): kills landed while the run was writing.
  EXPECT_GT(tally.Killed, 0);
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
    Tally tally = KillAtRandomMoments(signal, 12);
    EXPECT_EQ(tally.Unfinished + tally.Whole, 0);
    EXPECT_GT(tally.Killed, 0);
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
  EXPECT_TRUE(files.Read("out.ptd") == CompletedRun().Text) << "the declaration file is not whole";
}

}  // namespace
