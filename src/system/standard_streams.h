// SPDX-License-Identifier: MIT
// The three standard streams as the run needs them. A program started with
// one of them closed (`pdxdecl cust.pdf cust.ptd >&-`) would otherwise give
// that descriptor to the first file it opens, and the screen's text or a
// diagnostic would go into the declaration file.
#pragma once

// Opens the null device on every one of standard input, output and error
// that is closed (on Windows: every missing standard handle), before any
// other file is opened.
void OpenMissingStandardStreams();
