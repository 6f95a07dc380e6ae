// SPDX-License-Identifier: MIT
// The checks that must hold for the reader of table headers on any bytes: it
// ends, a header it reads is one that adds up, it reads the same through the
// file seam however the reads are cut, and it leaves no file open. Used by
// the table fuzz target and by the test that replays its corpus.
#pragma once

#include <string>
#include <string_view>

// Empty when every check holds; otherwise what failed.
std::string TableHeaderFault(std::string_view bytes);
