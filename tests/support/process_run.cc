// SPDX-License-Identifier: MIT
#include "support/process_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "support/child_process.h"
#include "support/run_directory.h"

// Gives the child two files in a scratch directory as its output streams, waits for it to end, and
// only then reads both files into the result. The scratch directory is a local, so it lasts until
// the texts have been read and goes on return.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir) {
  // Output goes to files, not pipes, so a chatty child can never block on a full pipe.
  RunDirectory capture;
  ChildOptions options;
  options.WorkDir = workDir;
  options.Stdout = open((capture.Path() + "/stdout").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  options.Stderr = open((capture.Path() + "/stderr").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (options.Stdout < 0 || options.Stderr < 0) throw std::runtime_error("cannot capture output");
  ChildEnd end = WaitChild(StartChild(program, args, options));
  close(options.Stdout);
  close(options.Stderr);

  ProcessRun run;
  // A child killed by signal 9 gives 137, and one that exits with 3 gives 3.
  run.Status = end.Signal != 0 ? 128 + end.Signal : end.Status;
  run.Out = capture.Read("stdout");
  run.Err = capture.Read("stderr");
  return run;
}
