// SPDX-License-Identifier: MIT
// Every text the tool writes about a fault in the definition: the numbered
// diagnostics that terminate a table, the flush after an unknown command,
// and the warning about a key name that matches no field. One place holds
// them all, so the screen dialogue reads the same wherever a fault is found.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "text/bounded_string.h"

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

// The text of a diagnostic after "*** "; the field diagnostics (6 to 9 and
// 12) name `field`, the first word of the faulty field line.
Str255 DiagnosticText(Diagnostic code, std::string_view field);

// The diagnostic framed as the screen shows it: an empty line, then
// BEL "*** " text " ***" and another empty line.
void WriteDiagnostic(Console& screen, Diagnostic code, std::string_view field);

// The line that follows a reported diagnostic: the table is skipped.
void WriteTableTerminated(Console& screen, std::string_view tableName);

// A tilde line whose command is unknown: the table's data is flushed.
void WriteInvalidCommand(Console& screen);

// An INDEX name that matches no field of the table: the request is ignored.
void WriteKeyNotFound(Console& screen, std::string_view request);
