// SPDX-License-Identifier: MIT
// Turns the definition file into records: every line is counted and echoed,
// comments and blank lines are dropped, tilde commands are recognised, and an
// unrecognised command flushes the rest of the table.
#pragma once

#include "console/console.h"
#include "reader/reader_state.h"
#include "text/word_splitter.h"

// Polls the keyboard once; true when Esc has been seen, now or before.
inline bool PollEscape(ReaderState& reader, Console& screen) {
  if (EscapePressed(screen)) reader.EscapeSeen = true;
  return reader.EscapeSeen;
}

// The end-of-file test of the line read last: true when nothing more can be
// read (its line end has been consumed and nothing follows, or the next
// character is a Ctrl-Z); false before the first line. Made where it is
// asked, not after each line read: where the characters already read do
// not answer it, it reads on (TestEnd), and so waits for the next line of a
// definition typed at the terminal.
bool TestEnd(ReaderState& reader);
inline bool AtEnd(ReaderState& reader) {
  const DefinitionFile& file = reader.File;
  if (file.Pos < file.Filled && file.Buffer[file.Pos] != CtrlZ) [[likely]]
    return false;
  return TestEnd(reader);
}

// Reads lines until it has a record, the file ends or a ~EOF line is read
// (EofRead); nothing is read once a ~EOF line has been.
void NextRecord(ReaderState& reader, WordList& words, Console& screen);

// Reads and echoes lines up to and including the next that begins with ~END
// or ~EOF in any case, or to the end of the file; a ~EOF line sets EofRead.
// Always reads one line, unless a ~EOF line has been read already.
void SkipToEnd(ReaderState& reader, Console& screen);
