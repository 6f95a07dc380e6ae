// SPDX-License-Identifier: MIT
// Noting, for the check against Paradox's rules, what a line of a table held
// that the store could not keep. Every line read is looked at where it is
// read and split already, at the cost of a test or two: the places where a
// text is cut only say so, and the rest is looked at when a test hits.
#pragma once

#include <cstdint>
#include <string_view>

#include "reader/reader_state.h"
#include "reader/table_def.h"
#include "text/word_splitter.h"

// True when the line just read may hold a drop that the reader met: it was
// longer than 255 characters, or it holds a control character (a tab, say).
inline bool ReaderMetDrop(const ReaderState& reader) {
  DecimalCounter::Places line = reader.LineNumber.LastPlaces();
  return reader.CutLine == line || reader.ControlLine == line;
}

// The drops of the words of `line` as split into `words`: more than 20, and
// a word over 31 characters from word `from` on.
std::uint16_t WordDrops(const WordList& words, std::string_view line, std::size_t from);

// Notes `what` and the drops the reader met on the line just read, for the
// table, when there are any; a line noted twice keeps one entry.
void NoteDrops(TableDef& table, const ReaderState& reader, DropLine kind, std::string_view subject,
               std::uint16_t what);
