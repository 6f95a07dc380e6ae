// The run state: the position in the command sequence, the one pending
// diagnostic, the Esc flag, and the records the run works on. One owner (the
// run driver, or a test) holds it and passes it in.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "generator/declaration_file.h"
#include "reader/reader_state.h"
#include "reader/table_def.h"
#include "run/file_system.h"
#include "text/word_splitter.h"

enum class Block : std::uint8_t {
  Idle,     // no table open
  InTable,  // a NAME was accepted and the table is not yet closed
  EndSeen,  // an END was read
  EofSeen,  // an EOF was read
};

// Diagnostic numbers; 2, 8 and 9 have texts but are never raised.
enum Diagnostic : std::uint16_t {
  NoDiagnostic = 0,
  NameBeforeEnd = 1,
  SaveAllBeforeName = 2,
  IndexOutsideTable = 3,
  FieldsOutsideTable = 4,
  CommandInFieldBlock = 5,
  TooFewParameters = 6,
  InvalidTypeCode = 7,
  InvalidLengthCode = 8,
  InvalidComment = 9,
  UnexpectedEndOfFile = 10,
  NoFieldData = 11,
  TooManyFields = 12,
  TooManyKeys = 13,
  InvalidTableName = 14,
};

struct RunState {
  RunState(Console& screen, FileSystem& disk) : Screen(screen), Disk(disk) {}

  Block BlockState = Block::Idle;
  std::uint16_t ErrorCode = NoDiagnostic;
  bool EscapeSeen = false;

  TableDef Table;
  ReaderState Reader;
  WordList Words;
  DeclarationFile Out;

  Console& Screen;
  FileSystem& Disk;
};
