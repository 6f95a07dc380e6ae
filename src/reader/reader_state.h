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
  // Where the faults found in reading are told, and their counts.
  Faults Report;
};
