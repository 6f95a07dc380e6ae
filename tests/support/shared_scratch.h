// SPDX-License-Identifier: MIT
// The scratch directory of the tests that also run the tool as the
// unprivileged user: open to every user, so that such a run may write in it.
#pragma once

#include <sys/stat.h>

#include <string>

#include "support/process_run.h"

struct SharedScratch : ScratchDir {
  SharedScratch() { chmod(Path().c_str(), 0777); }
  std::string operator/(const std::string& name) const { return Path() + "/" + name; }
  // A folder in it, open to every user too.
  std::string Folder(const std::string& name) const {
    mkdir((*this / name).c_str(), 0777);
    chmod((*this / name).c_str(), 0777);
    return *this / name;
  }
};
