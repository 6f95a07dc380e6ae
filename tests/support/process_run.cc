#include "support/process_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/child_process.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir) {
  // Output goes to files, not pipes, so a chatty child can never block on a full pipe.
  ScratchDir capture;
  ChildOptions options;
  options.WorkDir = workDir;
  options.Stdout = open((capture.Path() + "/stdout").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  options.Stderr = open((capture.Path() + "/stderr").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (options.Stdout < 0 || options.Stderr < 0) throw std::runtime_error("cannot capture output");
  ChildEnd end = WaitChild(StartChild(program, args, options));
  close(options.Stdout);
  close(options.Stderr);

  ProcessRun run;
  run.Status = end.Signal != 0 ? 128 + end.Signal : end.Status;
  run.Out = capture.Read("stdout");
  run.Err = capture.Read("stderr");
  return run;
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pdxdecl_test_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Dir = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(Dir, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream(Dir + "/" + name, std::ios::binary) << text;
}

std::string ScratchDir::Read(const std::string& name) const {
  return Slurp(Dir + "/" + name);
}
