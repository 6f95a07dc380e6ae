// SPDX-License-Identifier: MIT
// The state of reading the tables: the position in the command sequence, the
// one pending diagnostic, and the records the reader works on. A ~EOF line
// ends the definitions wherever it is read, so the position has no state of
// its own for it: the reader's EofRead tells it.
// One owner (the run driver, or a test) holds it and passes it in.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "reader/diagnostics.h"
#include "reader/reader_state.h"
#include "reader/table_def.h"
#include "reader/table_names.h"
#include "text/quoted_words.h"
#include "text/word_splitter.h"

enum class Block : std::uint8_t {
  Idle,     // no table open
  InTable,  // a NAME was accepted and the table is not yet closed
  EndSeen,  // an END was read
};

struct TableReading {
  explicit TableReading(Console& screen) : Screen(screen) { Reader.Report.Screen = &screen; }

  Block BlockState = Block::Idle;
  DiagnosticCode ErrorCode = NoDiagnostic;
  // The first word of the faulty field line, for the field diagnostics, and
  // the type letter of diagnostic 18.
  BoundedString<MaxWordLength> ErrorField;
  char ErrorType = 0;
  // Why the pending diagnostic was raised, where its text alone misleads.
  DiagnosticReason ErrorReason = DiagnosticReason::None;
  // The table format the last LEVEL command named, NoLevel before one: each
  // NAME gives it to its table.
  std::uint8_t LevelInForce = 0;
  // Each table is also checked against Paradox's own rules (--paradox).
  bool ParadoxRules = false;

  // The lines of the NAME, of each index request and of each field are noted
  // in the store, for a check of the table that names them (--paradox,
  // --tables). Only then: the number is kept as its text, and would be made
  // a number again each time.
  bool NoteLines = false;
  // The lines of the NAME and of each index request alone are noted also in
  // a quiet run, whose lines name them: the lines of the keys not found,
  // and of a table lost that has no name.
  bool NoteHeaderLines = false;
  // The field lines taken in the read buffer are looked at for what the
  // declarations would look for in their names and comments (FieldDef's
  // NamePlain, CommentPlain): only in a run that writes declarations.
  bool MarkPlainTexts = false;

  TableDef Table;
  ReaderState Reader;
  WordList Words;
  // The texts the words refer to when a line under a LEVEL has a quoted name.
  QuotedLine Quoted;
  // The names of the tables generated so far in the run, and the hash of
  // the name of the table opened last (TableNameHash), asked for when it
  // opened and kept by once it has been generated.
  TableNames GeneratedNames;
  std::uint64_t NameHash = 0;

  Console& Screen;
};

// Makes a field diagnostic pending, with the name of the field it is about
// and why it was raised.
inline void RaiseFieldDiagnostic(TableReading& reading, DiagnosticCode code, std::string_view field,
                                 DiagnosticReason reason = DiagnosticReason::None) {
  reading.ErrorCode = code;
  reading.ErrorField = field;
  reading.ErrorReason = reason;
}
