// The program entry: the platform's files and screen, one run.
#include <unistd.h>

#include <cstdio>

#include "console/break_stop.h"
#include "console/platform_console-posix.h"
#include "run/help_text.h"
#include "run/run_driver.h"
#include "system/io_failure.h"
#include "system/signals.h"

int main(int argc, char** argv) {
  // Ctrl-C, SIGTERM and SIGHUP end the run without leaving an unfinished
  // declaration file; a closed screen (SIGPIPE) stops nothing.
  InstallSignalHandlers();
  Arguments args(argv + 1, argv + argc);
  // --help, -h and --version answer before anything reaches the screen.
  if (auto text = InformationText(args)) {
    bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    return std::fflush(stdout) == 0 && written ? 0 : WriteFault;
  }
  // The terminal back end or the plain stream; the terminal is put back as
  // it was found when `console` goes, however the run ended.
  PlatformConsole console;
  try {
    return RunTool(args, console.Screen(), PlatformFileSystem());
  } catch (const RunStop& stop) {
    return stop.Status;  // Ctrl-C while the run was already on its way out
  }
}
