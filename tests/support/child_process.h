// SPDX-License-Identifier: MIT
// The built tool as a child process that a test can feed, watch, signal and
// measure: standard input and output on descriptors of the test's choice,
// optionally as the unprivileged user, ended by waiting with its resource use.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildOptions {
  std::string WorkDir;  // the current directory when empty
  // Run as user and group 65534 with no supplementary groups when the tests
  // run as root (root reads and writes everything); as is otherwise.
  bool Unprivileged = false;
  int Stdin = -1;   // a descriptor for standard input; -1 reads /dev/null
  int Stdout = -1;  // a descriptor for standard output; -1 writes /dev/null
  int Stderr = -1;  // a descriptor for standard error; -1 keeps the test's own
};

// Starts `program` with `args`. The child starts with every signal at its
// default action, whatever the test process does with them.
pid_t StartChild(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options);

struct ChildEnd {
  int Status = -1;   // the exit status, or -1 when a signal ended it
  int Signal = 0;    // the signal that ended it, 0 when it exited
  long PeakKiB = 0;  // its peak resident memory
};

ChildEnd WaitChild(pid_t child);

// Runs the tool to its end with standard output kept; `Out` holds it.
struct ChildRun : ChildEnd {
  std::string Out;
};
ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                  ChildOptions options = {});

// Everything read from `fd` until its end (or a read error).
std::string ReadToEnd(int fd);

// A pipe whose ends are closed when the object goes; ends may be taken.
struct Pipe {
  Pipe();
  ~Pipe();
  void CloseRead();
  void CloseWrite();
  int Read = -1;
  int Write = -1;
};

// Every name in a directory, sorted, without "." and "..".
std::vector<std::string> DirectoryNames(const std::string& dir);
