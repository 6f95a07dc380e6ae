// The handlers of NAME (open a table, build its banner) and INDEX (collect
// the names of its primary-key fields).
#pragma once

#include "run/run_state.h"

void StartTable(RunState& run);
void AddIndexRequests(RunState& run);

// Empty, or an ASCII letter or '_' followed by letters, digits or '_'.
bool IsPascalIdentifierStart(std::string_view name);
