// SPDX-License-Identifier: MIT
#include "support/run_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;

// Makes a new directory for one run under the system's temporary directory, or under /tmp when
// that path cannot be resolved or holds a character the check refuses. The file helpers join a
// name to the stored path, and the destructor removes the whole tree.
bool Acceptable(const std::string& path) {
  for (char c : path) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '/';
    if (!ok) return false;
  }
  return true;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

RunDirectory::RunDirectory() {
  // The full path the tool sees is the real one, without symbolic links.
  std::error_code error;
  // When the inner call fails it returns an empty path, which canonical cannot resolve either, so
  // the one check below covers both.
  std::string base = fs::canonical(fs::temp_directory_path(error), error).string();
  if (error || !Acceptable(base)) base = fs::canonical("/tmp").string();
  // The counter is shared by all objects of the process: process 42 makes PDXRUN_42_0, then
  // PDXRUN_42_1.
  static unsigned counter = 0;
  for (;;) {
    std::string dir =
        base + "/PDXRUN_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    if (mkdir(dir.c_str(), 0700) == 0) {
      Dir = dir;
      return;
    }
    // A name already taken just moves on to the next number; another error would come back at
    // every try, so it ends the loop.
    if (errno != EEXIST) throw std::runtime_error("cannot make a run directory in " + base);
  }
}

RunDirectory::~RunDirectory() {
  std::error_code ignored;
  // The form with an error code does not throw on a file system error, which a destructor must not
  // let out.
  fs::remove_all(Dir, ignored);
}

void RunDirectory::Write(const std::string& name, const std::string& text) const {
  std::ofstream(Dir + "/" + name, std::ios::binary) << text;
}

std::string RunDirectory::Read(const std::string& name) const {
  return FileText(Dir + "/" + name);
}

bool RunDirectory::Exists(const std::string& name) const {
  return fs::exists(Dir + "/" + name);
}

std::string RunDirectory::WithWorkDir(std::string_view screen, std::string_view shown) const {
  const std::string path = Upper(Dir);
  std::string result;
  std::size_t from = 0;
  // The search goes on behind each match, so the text put in is never searched itself.
  for (std::size_t at; (at = screen.find(path, from)) != std::string_view::npos;
       from = at + path.size()) {
    result.append(screen.substr(from, at - from));
    result.append(shown);
  }
  result.append(screen.substr(from));
  return result;
}
