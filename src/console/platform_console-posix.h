// The screen and keyboard of one run of the tool, chosen once at start:
// the terminal back end or the plain stream on standard output, keys from
// the controlling terminal either way.
#pragma once

#include <memory>

#include "console/console.h"
#include "console/plain_console.h"
#include "console/tty_keyboard-posix.h"

class PlatformConsole {
 public:
  PlatformConsole();
  PlatformConsole(const PlatformConsole&) = delete;
  PlatformConsole& operator=(const PlatformConsole&) = delete;

  Console& Screen() { return *Chosen; }

 private:
  // Members go in reverse order: the screen shows what is left and puts the
  // colour back before the keyboard puts the terminal's mode back.
  TtyKeyboard Keys;
  FdSink Stream;
  std::unique_ptr<Console> Chosen;
};
