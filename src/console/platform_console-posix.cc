// SPDX-License-Identifier: MIT
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "console/console_choice.h"
#include "console/plain_console.h"
#include "console/platform_console.h"
#include "console/shown_sink.h"
#include "console/terminal_console-posix.h"
#include "console/tty_keyboard-posix.h"
#include "system/signals.h"

namespace {

// True when standard output is the controlling terminal itself: the session
// of the terminal behind it is this process's own.
bool OutputIsControllingTerminal() {
  pid_t session = tcgetsid(STDOUT_FILENO);
  return session != -1 && session == getsid(0);
}

// Only a terminal can be the controlling one: nothing else is asked of
// any other standard output.
const char* KeyboardPath(bool terminal) {
  return UseKeyboard(terminal && OutputIsControllingTerminal()) ? "/dev/tty" : nullptr;
}

// The characters of the user's locale; character widths follow it too.
CharacterSet LocaleCharacters() {
  setlocale(LC_CTYPE, "");
  return ScreenCharacterSet(nl_langinfo(CODESET));
}

struct PosixDevices final : PlatformDevices {
  PosixDevices() : PosixDevices(isatty(STDOUT_FILENO) == 1) {}
  explicit PosixDevices(bool terminal)
      : Tty(KeyboardPath(terminal)), Stream(STDOUT_FILENO, STDIN_FILENO) {
    // Only a screen on a terminal follows the window's size.
    if (terminal) WatchWindowChanges();
    // A keyboard that is not there (output to a file or a pipe) is never polled.
    Keyboard* keys = Tty.Present() ? &Tty : nullptr;
    if (UseTerminalScreen(terminal, getenv("TERM"))) {
      Screen = std::make_unique<TerminalConsole>(STDOUT_FILENO, Tty, Stream,
                                                 UseColour(getenv("NO_COLOR")), LocaleCharacters());
    } else if (terminal) {
      // A terminal without a usable TERM gets no colours and no cursor
      // moves, and still no byte of a definition as a control.
      CharacterSet characters = LocaleCharacters();
      Shown = std::make_unique<ShownCharactersSink>(Stream, characters);
      auto plain = std::make_unique<PlainConsole>(*Shown, keys);
      plain->ShowOutsideControls(characters);
      Screen = std::move(plain);
    } else {
      Screen = std::make_unique<PlainConsole>(Stream, keys);
    }
    Chosen = Screen.get();
  }

  int StandardOutputError() const override { return Stream.WriteError(); }

  // Members go in reverse order (see PlatformDevices): the screen goes
  // before the sink it writes through.
  TtyKeyboard Tty;
  FdSink Stream;
  std::unique_ptr<ShownCharactersSink> Shown;
  std::unique_ptr<Console> Screen;
};

}  // namespace

std::unique_ptr<PlatformDevices> OpenPlatformDevices() {
  return std::make_unique<PosixDevices>();
}
