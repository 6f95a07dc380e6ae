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

struct PlatformConsole::Devices {
  Devices() : Stream(1, 0) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
      Chosen = std::make_unique<ConsoleScreen>(out, Input, Stream, UseColour(getenv("NO_COLOR")));
    } else {
      Chosen = std::make_unique<PlainConsole>(Stream, nullptr);
    }
  }

  // Members go in reverse order: the screen shows what is left and puts the
  // colour back before the keyboard puts the input mode back.
  ConsoleKeyboard Input;
  FdSink Stream;
  std::unique_ptr<Console> Chosen;
};

PlatformConsole::PlatformConsole() : Own(std::make_unique<Devices>()) {}

PlatformConsole::~PlatformConsole() = default;

Console& PlatformConsole::Screen() {
  return *Own->Chosen;
}
