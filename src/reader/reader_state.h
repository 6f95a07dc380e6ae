// SPDX-License-Identifier: MIT
// The record reader's state: one record for the whole run, overwritten by
// every record read.
#pragma once

#include <cstdint>

#include "reader/definition_file.h"
#include "reader/diagnostics.h"
#include "text/bounded_string.h"
#include "text/decimal_counter.h"

struct ReaderState {
  // Lines read so far; written in full however large.
  std::int64_t LineNumber = 0;
  // The last line that was cut at 255 characters, and the last that held a
  // control character: set only where a line is, so that a line's own
  // number says whether it is one.
  std::int64_t CutLine = 0;
  std::int64_t ControlLine = 0;
  // The last line that was either.
  std::int64_t NotedLine = 0;
  // The same number as its decimal text, for the echo of every line.
  DecimalCounter LineNumberText;
  // After each read: nothing more can be read (the last line end has been
  // consumed, or the next character is a Ctrl-Z).
  bool AtEnd = false;
  bool CommandFound = false;
  BoundedString<10> CommandWord;
  // The last line read without trailing blanks; emptied for a comment.
  Str255 CurrentLine;
  // A command's parameter text, or the whole text of a data line.
  Str255 Params;
  // An Esc press seen by the reader's own poll between lines; the run stops
  // at the main loop's next turn.
  bool EscapeSeen = false;
  DefinitionFile File;
  // The faults found in reading, for a quiet run's lines and --strict.
  FaultLog Faults;
};
