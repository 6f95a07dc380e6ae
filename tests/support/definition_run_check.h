// SPDX-License-Identifier: MIT
// The checks that must hold for a whole run on any definition file: the run
// ends and completes; the declaration file passes the Pascal checks; the
// result does not depend on how the reads are cut; and an I/O failure at one
// of its operations ends it with the runtime error line and leaves the old
// declaration file as it was. Used by the fuzz target and by the test that
// replays its corpus.
#pragma once

#include <string>
#include <string_view>

// Empty when every check holds; otherwise what failed.
std::string DefinitionRunFault(std::string_view definition);
