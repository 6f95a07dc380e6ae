// SPDX-License-Identifier: MIT
// A definition of many small tables, and what a completed run of the built
// tool writes of a definition: for the tests that stop, limit or race runs
// long enough to be caught in the middle.
#pragma once

#include <string>

// `tables` tables of four fields each.
std::string ManyTables(int tables);

// What a completed quiet run of the built tool on `definition` writes.
std::string DeclarationsOf(const std::string& definition);
