// SPDX-License-Identifier: MIT
// The record reader's state: one record for the whole run, overwritten by
// every record read.
#pragma once

#include <cstdint>

#include "reader/definition_file.h"
#include "reader/diagnostics.h"
#include "text/bounded_string.h"
#include "text/decimal_counter.h"

// The commands of the definition language, as the record reader hands them
// on; None for a data record or no record.
enum class Command : std::uint8_t { None, Name, SaveAll, Index, Fields, End, Eof, Level };

struct ReaderState {
  // Lines read so far, kept as the decimal text every echoed line begins
  // with; written in full however large.
  DecimalCounter LineNumber;
  // The last line that was cut at 255 characters, and the last that may
  // hold a control character (a tab, say): set only where such a line is
  // read, so that the check of a table's text, which asks for the line
  // just read, costs the other lines nothing.
  DecimalCounter::Places CutLine;
  DecimalCounter::Places ControlLine;
  // (Whether nothing more can be read is asked of AtEnd, record_reader.h,
  // which looks at the file itself, and only where it is needed.)
  // A ~EOF line has been read, as a command or by a flush: the definitions
  // end there, and nothing after it is read.
  bool EofRead = false;
  // The command of the last record, None for a data record.
  Command CommandFound = Command::None;
  // Its keyword in capitals, as the line wrote it.
  BoundedString<10> CommandWord;
  // The last line read without trailing blanks; emptied for a comment.
  // A line taken where it stands in the read buffer (TakeBufferedLine,
  // record_reader.h) is not copied here: it leaves it empty.
  Str255 CurrentLine;
  // A command's parameter text, or the whole text of a data line; empty
  // after a field line the field block took in the read buffer.
  Str255 Params;
  // An Esc press has been seen, by the poll of the main loop, of the field
  // block or of the reader between lines (PollEscape, its one writer); the
  // run stops at the main loop's next turn.
  bool EscapeSeen = false;
  DefinitionFile File;
  // Where the faults found in reading are told, and their counts.
  Faults Report;
};
