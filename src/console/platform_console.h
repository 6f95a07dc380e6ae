// SPDX-License-Identifier: MIT
// The screen and keyboard of one run of the tool, chosen once at start: the
// terminal back end or the plain stream on standard output, keys from the
// controlling terminal while standard output is that terminal. The
// platform's own parts stay in its source file (platform_console-posix.cc,
// platform_console-win32.cc).
#pragma once

#include <memory>

#include "console/console.h"

// The keyboard and the output stream of the platform with the screen chosen
// on them, as the platform's source file has them. They are given up in
// reverse order: the screen shows what is left and puts the colour back
// before the keyboard puts the terminal's mode back.
struct PlatformDevices {
  virtual ~PlatformDevices() = default;
  // The screen of the run, one of the devices.
  Console* Chosen = nullptr;
  // The first failed write of the plain stream on standard output, as
  // FdSink::WriteError tells it; 0 when none failed.
  virtual int StandardOutputError() const = 0;
};

// Opens the platform's devices and chooses the screen on them.
std::unique_ptr<PlatformDevices> OpenPlatformDevices();

class PlatformConsole {
 public:
  PlatformConsole() : Own(OpenPlatformDevices()) {}
  // Shows what is left and puts the terminal back as it was found.
  ~PlatformConsole() = default;
  PlatformConsole(const PlatformConsole&) = delete;
  PlatformConsole& operator=(const PlatformConsole&) = delete;

  Console& Screen() { return *Own->Chosen; }
  // Whether the screen written to a file or a pipe lost its text: the C
  // library's number of the first write that failed, 0 when none did.
  int StandardOutputError() const { return Own->StandardOutputError(); }

 private:
  std::unique_ptr<PlatformDevices> Own;
};
