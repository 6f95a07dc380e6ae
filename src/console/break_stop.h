// SPDX-License-Identifier: MIT
// Ctrl-C stands in for Ctrl-Break: the first screen write or key read after
// it shows "^C" and a line end, and the run ends with status 255 (the console
// throws RunStop). Shown once, so the writes of the way out stop nothing.
#pragma once

#include "system/signals.h"

constexpr int BreakStatus = 255;

// Thrown when the run must end at once with `Status` after its last screen
// line has been written (Ctrl-C).
struct RunStop {
  int Status;
};

struct BreakStop {
  bool Shown = false;
  bool Due() {
    if (Shown || !BreakRequested()) return false;
    Shown = true;
    return true;
  }
};
