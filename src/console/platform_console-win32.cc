// SPDX-License-Identifier: MIT
// The screen and keyboard of one run on Windows: the console when standard
// output is one, keys from the console's own input; otherwise the plain
// stream, and no key is read.
#include <stdlib.h>
#include <windows.h>

#include "console/console_choice.h"
#include "console/console_keyboard-win32.h"
#include "console/console_screen-win32.h"
#include "console/plain_console.h"
#include "console/platform_console.h"

namespace {

struct WindowsDevices final : PlatformDevices {
  WindowsDevices() : Stream(1, 0) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
      Screen = std::make_unique<ConsoleScreen>(out, Input, Stream, UseColour(getenv("NO_COLOR")));
    } else {
      Screen = std::make_unique<PlainConsole>(Stream, nullptr);
    }
    Chosen = Screen.get();
  }

  int StandardOutputError() const override { return Stream.WriteError(); }

  // Members go in reverse order (see PlatformDevices).
  ConsoleKeyboard Input;
  FdSink Stream;
  std::unique_ptr<Console> Screen;
};

}  // namespace

std::unique_ptr<PlatformDevices> OpenPlatformDevices() {
  return std::make_unique<WindowsDevices>();
}
