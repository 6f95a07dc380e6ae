// SPDX-License-Identifier: MIT
// Ctrl-C, SIGTERM and SIGHUP end --describe and --check at once, also while
// they wait for a FIFO: Ctrl-C with the status of a break (255), the others
// as the signal ends a process. --describe keeps on standard output the
// tables it finished, and nothing more. Each run is held open by a FIFO
// whose writer waits, writing nothing, until the run has ended; the signal
// is sent once the run has said it is past the files before the FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "support/child_process.h"
#include "support/run_directory.h"
#include "support/table_file_bytes.h"

namespace {

// A FIFO in `dir`; with `held`, the test holds its writing end open (and
// writes nothing) for as long as the object lives.
class Fifo {
 public:
  Fifo(const RunDirectory& dir, const std::string& name, bool held) {
    std::string path = dir.Path() + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    if (held) Writer = open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  ~Fifo() {
    if (Writer >= 0) close(Writer);
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

 private:
  int Writer = -1;
};

// Reads `fd` into `got` until it holds `text`. False at the end of the
// output, or when nothing has come for 20 s: a run that never writes it (as
// one that waited for ever did) fails the test instead of hanging it.
bool AwaitText(int fd, std::string& got, std::string_view text) {
  while (got.find(text) == std::string::npos) {
    pollfd in{fd, POLLIN, 0};
    if (poll(&in, 1, 20000) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

struct StoppedRun {
  ChildEnd End;
  std::string Out;
  std::string Err;
};

// Runs the tool with `args` in `dir`, waits until standard output (or, with
// `onErr`, standard error) holds `sign`, then sends `signal` and collects
// the rest.
StoppedRun StopWhenSaid(const RunDirectory& dir, const std::vector<std::string>& args,
                        std::string_view sign, bool onErr, int signal) {
  Pipe out;
  Pipe err;
  pid_t child = StartChild(PDXDECL_BINARY, args,
                           {.WorkDir = dir.Path(), .Stdout = out.Write, .Stderr = err.Write});
  out.CloseWrite();
  err.CloseWrite();
  StoppedRun run;
  bool said = AwaitText(onErr ? err.Read : out.Read, onErr ? run.Err : run.Out, sign);
  EXPECT_TRUE(said) << "the run never said '" << sign << "'";
  kill(child, said ? signal : SIGKILL);
  run.Out += ReadToEnd(out.Read);
  run.Err += ReadToEnd(err.Read);
  run.End = WaitChild(child);
  return run;
}

std::string OneTable() {
  TableFileLayout layout;
  layout.Fields = {LayoutField("CustNo", TableFieldType::Number, 8),
                   LayoutField("Name", TableFieldType::Alpha, 30)};
  return TableFileBytes(layout);
}

// The definition of table file T1.DB alone, without the ~EOF of the end.
std::string FinishedTable(const RunDirectory& dir) {
  Pipe out;
  pid_t child = StartChild(PDXDECL_BINARY, {"--describe", "T1.DB"},
                           {.WorkDir = dir.Path(), .Stdout = out.Write});
  out.CloseWrite();
  std::string text = ReadToEnd(out.Read);
  WaitChild(child);
  const std::string end = "\n~EOF\n";
  EXPECT_TRUE(text.size() > end.size() && text.substr(text.size() - end.size()) == end) << text;
  return text.substr(0, text.size() - end.size());
}

void ExpectEndedBy(const ChildEnd& end, int signal) {
  if (signal == SIGINT) {
    EXPECT_EQ(end.Signal, 0) << strsignal(end.Signal);
    EXPECT_EQ(end.Status, 255);
  } else {
    EXPECT_EQ(end.Signal, signal) << "status " << end.Status;
  }
}

TEST(StoppedModes, DescribeEndsAtOnceAndKeepsTheTablesItFinished) {
  for (bool held : {true, false}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(signal)) +
                   (held ? ", a writer that waits" : ", no writer"));
      RunDirectory dir;
      dir.Write("T1.DB", OneTable());
      dir.Write("T2.DB", OneTable());
      Fifo fifo(dir, "HELD.DB", held);
      std::string finished = FinishedTable(dir);
      StoppedRun run =
          StopWhenSaid(dir, {"--describe", "T1.DB", "HELD.DB", "T2.DB"}, "~END\n", false, signal);
      ExpectEndedBy(run.End, signal);
      // No ^C, no ~EOF, nothing of the FIFO or of the table after it.
      EXPECT_EQ(run.Out, finished);
      EXPECT_EQ(run.Err, "");
    }
  }
}

TEST(StoppedModes, CheckEndsAtOnceWhileItWaitsForAFile) {
  const std::string bad = "~NAME BAD\r\n~FIELDS\r\nX Q\r\n~END\r\n";
  const std::string said = "(table BAD skipped)\n";
  for (bool held : {true, false}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(signal)) +
                   (held ? ", a writer that waits" : ", no writer"));
      RunDirectory dir;
      dir.Write("bad.pdf", bad);
      Fifo fifo(dir, "held.pdf", held);
      StoppedRun run =
          StopWhenSaid(dir, {"--check", "bad.pdf", "held.pdf", "bad.pdf"}, said, true, signal);
      ExpectEndedBy(run.End, signal);
      // The first file's line alone: no word about the FIFO, no later file.
      EXPECT_EQ(run.Err.rfind("bad.pdf:3: error: ", 0), 0u) << run.Err;
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
      EXPECT_EQ(run.Out, "");
    }
  }
}

}  // namespace
