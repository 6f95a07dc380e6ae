#include "console/platform_console-posix.h"

#include <stdlib.h>
#include <unistd.h>

#include "console/console_choice.h"
#include "console/terminal_console-posix.h"

PlatformConsole::PlatformConsole() : Stream(STDOUT_FILENO, STDIN_FILENO) {
  if (UseTerminalScreen(isatty(STDOUT_FILENO) == 1, getenv("TERM"))) {
    Chosen = std::make_unique<TerminalConsole>(STDOUT_FILENO, Keys, Stream,
                                               UseColour(getenv("NO_COLOR")));
  } else {
    Chosen = std::make_unique<PlainConsole>(Stream, &Keys);
  }
}
