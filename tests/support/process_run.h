// Runs the built pdxdecl binary as a separate process, the way a user's shell
// does: standard input from /dev/null, standard output and standard error kept
// apart, in a working directory of the test's choice.
#pragma once

#include <string>
#include <vector>

struct ProcessRun {
  int Status = -1;  // the exit status; 128 + the signal number when killed
  std::string Out;  // everything written to standard output
  std::string Err;  // everything written to standard error
};

// Runs `program` with `args` (after the program name) in `workDir` (the
// current directory when empty).
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir = "");

// A fresh directory under the system's temporary directory, its name made of
// characters that the file selection allows, removed with everything in it
// when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return Dir; }
  // Writes `text` to the file `name` inside the directory.
  void Write(const std::string& name, const std::string& text) const;
  // What the file `name` inside the directory holds; empty when it is missing.
  std::string Read(const std::string& name) const;

 private:
  std::string Dir;
};
