#include <stdlib.h>
#include <unistd.h>

#include "console/console_choice.h"
#include "console/plain_console.h"
#include "console/platform_console.h"
#include "console/terminal_console-posix.h"
#include "console/tty_keyboard-posix.h"

struct PlatformConsole::Devices {
  Devices() : Stream(STDOUT_FILENO, STDIN_FILENO) {
    if (UseTerminalScreen(isatty(STDOUT_FILENO) == 1, getenv("TERM"))) {
      Chosen = std::make_unique<TerminalConsole>(STDOUT_FILENO, Tty, Stream,
                                                 UseColour(getenv("NO_COLOR")));
    } else {
      Chosen = std::make_unique<PlainConsole>(Stream, &Tty);
    }
  }

  // Members go in reverse order: the screen shows what is left and puts the
  // colour back before the keyboard puts the terminal's mode back.
  TtyKeyboard Tty;
  FdSink Stream;
  std::unique_ptr<Console> Chosen;
};

PlatformConsole::PlatformConsole() : Own(std::make_unique<Devices>()) {}

PlatformConsole::~PlatformConsole() = default;

Console& PlatformConsole::Screen() {
  return *Own->Chosen;
}
