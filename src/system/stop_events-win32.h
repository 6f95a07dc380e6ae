// SPDX-License-Identifier: MIT
// Holding off the console's stop events on Windows (the console closed,
// logging off, shutting down) while the old declaration file is overwritten
// with the complete new text, so that no such stop leaves a mix of the two.
// Ctrl-C and Ctrl-Break never stop a copy: they only ask the run to end.
#pragma once

// From here until ReleaseStopEvents, a stop event waits before it ends the
// process (the system itself allows it a few seconds).
void HoldStopEvents();
void ReleaseStopEvents();
