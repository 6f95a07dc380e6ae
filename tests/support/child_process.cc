// SPDX-License-Identifier: MIT
#include "support/child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

pid_t StartChild(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options) {
  // `words` owns the text that `argv` points into, so it must be complete before the pointers are
  // taken: a later push could move the strings.
  std::vector<std::string> words;
  if (options.Unprivileged && geteuid() == 0) {
    // setpriv drops the rights and then executes the program in the same process, so the pid
    // returned by fork is still the one to signal and wait for.
    words = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // From here on only the child runs. It must leave through execv or _exit, or it would carry on
  // as a second copy of the test process.
  if (child != 0) return child;

  // An ignored signal stays ignored across exec: give the tool a clean start.
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int in = options.Stdin >= 0 ? options.Stdin : open("/dev/null", O_RDONLY);
  int out = options.Stdout >= 0 ? options.Stdout : open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0) _exit(126);
  // dup2 copies come without the close-on-exec flag, so the standard descriptors survive execv
  // even when they come from a `Pipe`.
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  if (options.Stderr >= 0) dup2(options.Stderr, STDERR_FILENO);
  // Every other descriptor of the test process is closed, so that the ends
  // of the test's pipes close when the test closes them.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  if (!options.WorkDir.empty() && chdir(options.WorkDir.c_str()) != 0) _exit(126);
  execv(argv[0], argv.data());
  // 127 means that execv failed, 126 that the setup before it did.
  _exit(127);
}

ChildEnd WaitChild(pid_t child) {
  int status = 0;
  struct rusage usage {};
  // A signal to the test process can interrupt the wait, which then starts again.
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  ChildEnd end;
  if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  end.PeakKiB = usage.ru_maxrss;
  return end;
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                  ChildOptions options) {
  Pipe out;
  options.Stdout = out.Write;
  pid_t child = StartChild(program, args, options);
  // The parent's copy of the write end has to go first: while it is open, ReadToEnd would never
  // see the end of the pipe.
  out.CloseWrite();
  ChildRun run;
  // Reading comes before waiting, since a child that fills the pipe blocks until somebody reads
  // and would never exit.
  run.Out = ReadToEnd(out.Read);
  static_cast<ChildEnd&>(run) = WaitChild(child);
  return run;
}

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

Pipe::Pipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  Read = ends[0];
  Write = ends[1];
}

Pipe::~Pipe() {
  CloseRead();
  CloseWrite();
}

void Pipe::CloseRead() {
  if (Read >= 0) close(Read);
  Read = -1;
}

void Pipe::CloseWrite() {
  // The -1 set afterwards lets the destructor follow an earlier close without closing a descriptor
  // number that has been reused since.
  if (Write >= 0) close(Write);
  Write = -1;
}

std::vector<std::string> DirectoryNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* stream = opendir(dir.c_str());
  if (stream == nullptr) return names;
  while (dirent* entry = readdir(stream)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(stream);
  std::sort(names.begin(), names.end());
  return names;
}
