// SPDX-License-Identifier: MIT
// The screen and keyboard of one run of the tool, chosen once at start: the
// terminal back end or the plain stream on standard output, keys from the
// controlling terminal while standard output is that terminal. The platform's own parts stay in its
// source file (platform_console-posix.cc).
#pragma once

#include <memory>

#include "console/console.h"

class PlatformConsole {
 public:
  PlatformConsole();
  // Shows what is left and puts the terminal back as it was found.
  ~PlatformConsole();
  PlatformConsole(const PlatformConsole&) = delete;
  PlatformConsole& operator=(const PlatformConsole&) = delete;

  Console& Screen();

 private:
  struct Devices;
  std::unique_ptr<Devices> Own;
};
