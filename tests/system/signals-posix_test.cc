// SPDX-License-Identifier: MIT
// The signals that end a run: the unfinished file they remove, and those
// that stay ignored when the run was started with them ignored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/child_process.h"
#include "support/held_definition.h"
#include "support/many_tables.h"
#include "support/process_run.h"
#include "system/signals.h"

namespace {

// How a child that names `path` as the unfinished file (compared with the
// file open as `open`, when given) is ended by SIGTERM.
enum class Naming { Plain, SameAsOpen, SameAsOpenThenMade };

void EndChildNaming(const std::string& path, const std::string& open, Naming naming) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallSignalHandlers();
    int fd = ::open(open.c_str(), O_RDONLY);
    SetRemoveOnSignal(path.c_str(), naming == Naming::Plain ? -1 : fd);
    if (naming == Naming::SameAsOpenThenMade) {
      ConfirmRemoveOnSignal();
      close(fd);
    }
    raise(SIGTERM);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

// A name set with a descriptor goes only while it is that file's: a
// signal that comes before the file has the name, while the name is
// another's, leaves the other's file.
TEST(RemoveOnSignal, ANameComparedWithAFileGoesOnlyWhenItIsThatFile) {
  ScratchDir dir;
  dir.Write("ours", "text");
  dir.Write("theirs", "other");
  const std::string ours = dir.Path() + "/ours";
  const std::string theirs = dir.Path() + "/theirs";

  EndChildNaming(theirs, ours, Naming::SameAsOpen);
  EXPECT_TRUE(dir.Exists("theirs"));
  EndChildNaming(ours, ours, Naming::SameAsOpen);
  EXPECT_FALSE(dir.Exists("ours"));
  // Once the name is made, it goes without the comparison, the file closed.
  dir.Write("ours", "text");
  EndChildNaming(ours, ours, Naming::SameAsOpenThenMade);
  EXPECT_FALSE(dir.Exists("ours"));
  EndChildNaming(theirs, ours, Naming::Plain);
  EXPECT_FALSE(dir.Exists("theirs"));
}

// A run started with SIGHUP ignored (nohup) goes on through a SIGHUP and
// completes; without, the signal ends it.
TEST(IgnoredSignals, StayIgnoredThroughTheRun) {
  const std::string definitions = ManyTables(3000);
  for (bool ignored : {true, false}) {
    SCOPED_TRACE(ignored ? "SIGHUP ignored" : "SIGHUP at its default");
    ScratchDir dir;
    HeldDefinition held(dir.Path() + "/in.pdf");
    std::string script = std::string(ignored ? "trap '' HUP; " : "") + "exec \"$0\" \"$@\"";
    pid_t run = StartChild(
        "/bin/sh",
        {"-c", script, PDXDECL_BINARY, "-q", dir.Path() + "/in.pdf", dir.Path() + "/out.ptd"}, {});
    // Half given, more than the FIFO holds: the run is reading when the
    // signal comes.
    ASSERT_GT(definitions.size() / 2, held.Holds());
    ASSERT_TRUE(held.Give(definitions.substr(0, definitions.size() / 2), run));
    kill(run, SIGHUP);
    held.Give(definitions.substr(definitions.size() / 2), run);
    held.End();
    ChildEnd end = WaitChild(run);
    if (ignored) {
      EXPECT_EQ(end.Status, 0);
      EXPECT_EQ(dir.Read("out.ptd"), DeclarationsOf(definitions));
    } else {
      EXPECT_EQ(end.Signal, SIGHUP);
      EXPECT_FALSE(dir.Exists("out.ptd"));
    }
  }
}

}  // namespace
