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
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "field_types/limits.h"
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

// Why a diagnostic was raised, where its text alone misleads: a quiet run's
// line adds the reason after the text. The closed list:
enum class DiagnosticReason : std::uint8_t {
  None,
  Length,       // 7, a field whose type takes a length without one, or out of range
  TypeLetter,   // 7, a type letter that is none of the table's
  NoTableOpen,  // 3 and 4, raised before any table is open
};

// What a diagnostic's quiet line adds after its text: ": A takes a length
// of 1 to 255" (for the type of letter `type`), ": the type is one of $ D N
// S A" (the letters a table of `level` writes), ": no table is open (~NAME
// first)"; nothing for a reason that does not go with `code`.
std::string ReasonText(DiagnosticCode code, DiagnosticReason reason, char type, std::uint8_t level);

class ByteSink;

// A quiet run's line that waits until the table around it is done, so that
// the lines of a file come in the order of their lines: its text is the
// `Length` characters at `Start` of the held lines' text (Faults::HeldText).
struct HeldLine {
  std::int64_t Line = 0;
  bool Error = false;
  std::size_t Start = 0;
  std::size_t Length = 0;
};

// A table that a fault loses: the open table, or one whose ~NAME line the
// flush after the fault skips.
struct LostTable {
  BoundedString<MaxTableName> Name;
  std::int64_t Line = 0;
  bool Open = false;
};

// The fault whose flush is under way: its quiet line waits for the tables
// the flush loses.
struct PendingSkip {
  bool Open = false;
  std::int64_t Line = 0;
  std::string Text;
  std::vector<LostTable> Lost;
};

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
  // While a table is open (or a fault about it is being told), faults may
  // still come at its earlier lines: its quiet lines are held, and written
  // in the order of their lines when it is done (ReleaseLines).
  bool Holding = false;
  std::vector<HeldLine> Held;
  // The texts of the held lines one after another, kept from table to table
  // with their room: a definition may draw a line for every table.
  std::string HeldText;
  PendingSkip Skip;
  // The room a line is made in before it is written, kept from line to line.
  std::string LineRoom;
};

// From here, quiet lines wait: a table is open, or a fault is being told.
inline void HoldLines(Faults& faults) {
  faults.Holding = true;
}

// The table is done: the quiet lines held are written in the order of their
// lines, on one line errors before warnings, each kind in the order found;
// lines come out at once until the next HoldLines.
void ReleaseLines(Faults& faults);

// A diagnostic that terminates table `tableName`, found at `line`: on the
// screen an empty line, BEL "*** " text " ***", another empty line and
// "Processing for NAME Terminated"; `type` is the type letter of 18. Logged
// as "DEFINITION:LINE: error: TEXT`reason` (SKIPPED)" once the flush after
// it has ended (EndFlush):
// SKIPPED names the tables lost (TableLost), "table A", "table B at line
// 6", "tables A, B at line 6", or "no table".
void Diagnostic(Faults& faults, std::int64_t line, DiagnosticCode code, std::string_view field,
                std::string_view tableName, char type, std::string_view reason);

// A diagnostic found at `line` while no table is open (16, a bad LEVEL
// word): nothing is terminated or flushed. On the screen an empty line, BEL
// "*** " text " ***" and another empty line; logged as
// "DEFINITION:LINE: error: TEXT".
void OutsideTableDiagnostic(Faults& faults, std::int64_t line, DiagnosticCode code);

// A tilde line at `line` whose command is unknown: the table's data is
// flushed. Logged as "DEFINITION:LINE: error: Invalid Command - Flushing
// Table Data (SKIPPED)" once the flush has ended, SKIPPED the tables whose
// ~NAME lines it skipped; the table open stays open, and is told of when
// it is done.
void InvalidCommand(Faults& faults, std::int64_t line);

// A table that the fault being told loses: the open table (`open`, named
// without its line, unless it has no name), or one whose ~NAME at `line` is
// skipped. Nothing unless a quiet line waits for its flush.
void TableLost(Faults& faults, std::string_view name, std::int64_t line, bool open);

// The flush after the fault being told has ended (or there was none): its
// quiet line is made, naming the tables lost.
void EndFlush(Faults& faults);

// A file name written with a character outside the allowed set: the
// dialogue shows its own report, and a quiet run logs
// "pdxdecl: FILE: warning: Invalid Character in File Path\Name". The name
// is used all the same.
// A warning that --strict counts, but for `counted` false: a check of the
// definitions (--check) judges what they hold, not the file's name.
void InvalidFileName(Faults& faults, std::string_view file, bool counted);

// An INDEX name that matches no field of the table, told when the table is
// written and logged at `line` (its INDEX line): the request is ignored. Logged as
// "DEFINITION:LINE: warning: Requested Index Field 'NAME' NOT Found in Field Name List".
void KeyNotFound(Faults& faults, std::int64_t line, std::string_view name);

// What a warning is about. Every warning is one `Warning`, told by the
// function below for its kind.
enum class WarningKind : std::uint8_t {
  Rule,       // a rule of Paradox's, or text the declarations drop (--paradox)
  TableFile,  // a difference from the table's file (--tables)
  Key,        // an INDEX name that matches no field (KeyNotFound)
  FileName,   // a file name with a character outside the allowed set (InvalidFileName)
};

// A warning, told at the definition line it is about (none for a file name).
struct Warning {
  std::int64_t Line = 0;
  std::string Text;
  WarningKind Kind = WarningKind::Rule;

  bool operator==(const Warning&) const = default;
};

// The warnings of one table, in a list kept from table to table: the first
// `Count` of `Items` are the list's, and the items after them keep the room
// of their texts for the warnings of a later table, so that a definition
// that draws a warning for every table does not make and free a text for
// each.
struct WarningList {
  std::vector<Warning> Items;
  std::size_t Count = 0;

  std::span<const Warning> View() const { return {Items.data(), Count}; }
};

// Adds a warning of `kind` at `line` whose text is `pieces` one after
// another, made in one piece: a run may give tens of thousands.
void AddWarning(std::vector<Warning>& warnings, WarningKind kind, std::int64_t line,
                std::initializer_list<std::string_view> pieces);
void AddWarning(WarningList& warnings, WarningKind kind, std::int64_t line,
                std::initializer_list<std::string_view> pieces);

// Puts the warnings in the order of their lines, those of one line in the
// order they were added.
void SortByLine(std::vector<Warning>& warnings);
void SortByLine(WarningList& warnings);

// " of table NAME": how the texts of the warnings name a table.
std::string OfTable(std::string_view tableName);

// A line of standard error that is the tool's own: "pdxdecl: ", the pieces
// one after another, and a line end.
std::string ToolLine(std::initializer_list<std::string_view> pieces);

// The warnings of one table about Paradox's own rules or its table file
// (kinds Rule and TableFile),
// after the table was written or skipped: on the screen an empty line, then
// each framed on a line of its own, "** Warning, line LINE: TEXT **" (BEL
// before the first), and another empty line; each logged as
// "DEFINITION:LINE: warning: TEXT".
void TableWarnings(Faults& faults, std::span<const Warning> warnings);
