// SPDX-License-Identifier: MIT
// Every text the tool writes about a fault in the definition: the numbered
// diagnostics that terminate a table, the flush after an unknown command,
// and the warning about a key name that matches no field. One place holds
// them all, so the screen dialogue and the lines of a quiet run read the
// same wherever a fault is found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  TableNameUsed = 15,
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

class ByteSink;

// The faults of a run beside the screen: counted, for a run that asks for a
// status that tells them (--strict), and in a quiet run written one line
// each to standard error, in the form compilers use, so that editors and
// build logs can jump to the definition line.
struct FaultLog {
  // The quiet run's standard error; none writes no lines.
  ByteSink* Lines = nullptr;
  // The definition file's name as the user gave it.
  std::string Definition;
  // Diagnostics reported (each terminates a table) and unknown commands flushed.
  std::int64_t Errors = 0;
  // INDEX names that matched no field, and breaks of Paradox's rules.
  std::int64_t Warnings = 0;
};

// "DEFINITION:LINE: error: TEXT (table NAME skipped)".
void LogDiagnostic(FaultLog& log, std::int64_t line, Diagnostic code, std::string_view field,
                   std::string_view tableName);
// "DEFINITION:LINE: error: Invalid Command - Flushing Table Data".
void LogInvalidCommand(FaultLog& log, std::int64_t line);
// "DEFINITION:LINE: warning: Requested Index Field 'NAME' NOT Found in Field Name List".
void LogKeyNotFound(FaultLog& log, std::int64_t line, std::string_view request);

struct RuleWarning;

// The warnings of one table about Paradox's own rules, after the table was
// generated or skipped: on the screen one framed line each after an empty
// line, "** Warning, line LINE: TEXT **", and in a quiet run
// "DEFINITION:LINE: warning: TEXT" each. They count as warnings.
void ReportRuleWarnings(Console& screen, FaultLog& log, const std::vector<RuleWarning>& warnings);
