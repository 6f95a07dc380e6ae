// SPDX-License-Identifier: MIT
// Every fault found in the definition, and the one owner that tells it: the
// numbered diagnostics that terminate a table, the flush after an unknown
// command, the warning about a key name that matches no field, and the
// warnings about a table (Paradox's rules, its table file). Each kind
// of fault is one function below, which writes it on the screen and, in a
// quiet run, as one line on standard error, and counts it for --strict; a new
// kind of fault is one more such function in diagnostics.cc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "text/bounded_string.h"

// Diagnostic numbers; 2, 8 and 9 have texts but are never raised.
enum DiagnosticCode : std::uint16_t {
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
  TableNameUsed = 15,
  InvalidLevel = 16,
  LevelInsideTable = 17,
  TypeNeedsLevel = 18,
  InvalidQuotedName = 19,
};

// The text of a diagnostic after "*** "; the field diagnostics (6 to 9, 12,
// 18 and 19) name `field`, the first word of the faulty field line (or the
// faulty key name); 18 names `type`, the type letter, and the level it needs.
Str255 DiagnosticText(DiagnosticCode code, std::string_view field, char type = 0);

class ByteSink;

// Where the faults of a run are told, and how many there were. The lines of
// a quiet run take the form compilers use, so that editors and build logs
// can jump to the definition line: "DEFINITION:LINE: KIND: TEXT".
struct Faults {
  // The screen the faults are shown on, framed as the dialogue shows them.
  Console* Screen = nullptr;
  // The quiet run's standard error; none writes no lines.
  ByteSink* Lines = nullptr;
  // The definition file's name as the user gave it.
  std::string Definition;
  // Diagnostics reported (each terminates a table) and unknown commands flushed.
  std::int64_t Errors = 0;
  // INDEX names that matched no field, breaks of Paradox's rules, and
  // differences from the table files (--tables).
  std::int64_t Warnings = 0;
};

// A diagnostic that terminates table `tableName`, found at `line`: on the
// screen an empty line, BEL "*** " text " ***", another empty line and
// "Processing for NAME Terminated"; logged as
// "DEFINITION:LINE: error: TEXT (table NAME skipped)".
void Diagnostic(Faults& faults, std::int64_t line, DiagnosticCode code, std::string_view field,
                std::string_view tableName, char type = 0);

// A diagnostic found at `line` while no table is open (16, a bad LEVEL
// word): nothing is terminated or flushed. On the screen an empty line, BEL
// "*** " text " ***" and another empty line; logged as
// "DEFINITION:LINE: error: TEXT".
void OutsideTableDiagnostic(Faults& faults, std::int64_t line, DiagnosticCode code);

// A tilde line at `line` whose command is unknown: the table's data is
// flushed. Logged as "DEFINITION:LINE: error: Invalid Command - Flushing
// Table Data".
void InvalidCommand(Faults& faults, std::int64_t line);

// A file name written with a character outside the allowed set: the
// dialogue shows its own report, and a quiet run logs
// "pdxdecl: FILE: warning: Invalid Character in File Path\Name". The name
// is used all the same.
// A warning that --strict counts, but for `counted` false: a check of the
// definitions (--check) judges what they hold, not the file's name.
void InvalidFileName(Faults& faults, std::string_view file, bool counted);

// An INDEX name that matches no field of the table, told at `line` (the
// table's END): the request is ignored. Logged as "DEFINITION:LINE: warning:
// Requested Index Field 'NAME' NOT Found in Field Name List".
void KeyNotFound(Faults& faults, std::int64_t line, std::string_view name);

// A warning about a table, told at the definition line it is about.
struct RuleWarning {
  std::int64_t Line = 0;
  std::string Text;

  bool operator==(const RuleWarning&) const = default;
};

// The warnings of one table about Paradox's own rules or its table file,
// after the table was written or skipped: on the screen an empty line, then
// each framed on a line of its own, "** Warning, line LINE: TEXT **" (BEL
// before the first), and another empty line; each logged as
// "DEFINITION:LINE: warning: TEXT".
void RuleWarnings(Faults& faults, const std::vector<RuleWarning>& warnings);
