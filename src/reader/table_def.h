// SPDX-License-Identifier: MIT
// The table definition store: everything known about the one table being
// read. NAME clears the parts that belong to a table; nothing clears the store
// after a table has been generated, but it is marked, so that a second END
// writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "field_types/limits.h"
#include "text/bounded_string.h"
#include "text/decimal_counter.h"

// A table's name as its NAME command gives it, cut to 78 characters.
using TableNameText = BoundedString<MaxTableName>;
// The comment rule written before and after a table's declarations.
using BannerText = BoundedString<78>;

struct FieldDef {
  BoundedString<MaxFieldName> FieldName;
  // One of $, D, N, S, A for a valid field.
  BoundedString<1> TypeCode;
  // For type A: the length word (as written when it is one to three digits).
  BoundedString<3> LengthCode;
  // The comment words, each preceded by one blank.
  BoundedString<MaxComment> FieldComment;
  // What the reader found as it read the field's line, where it looked: the
  // name holds none of { } ' and NUL, the comment no brace. The declarations
  // then write them as they stand, with no look of their own. False, "may
  // hold", wherever nobody looked.
  bool NamePlain = false;
  bool CommentPlain = false;
};

// What a line of the table held that the store could not keep, or that does
// not mean what it seems to: one bit each.
enum TextDrop : std::uint16_t {
  LineOver255 = 1 << 0,      // the line's characters past the 255th were not read
  WordsOver20 = 1 << 1,      // the words after the 20th were lost
  WordOver31 = 1 << 2,       // a word was cut to 31 characters
  CommentOver49 = 1 << 3,    // the field's comment was cut to 49 characters
  TableNameOver78 = 1 << 4,  // the table name was cut to 78 characters
  TitleCut = 1 << 5,         // the title was cut at the banner's end
  KeyNameOver25 = 1 << 6,    // a key name was cut to 25 characters
  TabInLine = 1 << 7,        // a tab, which does not separate words
  FieldNameOver25 = 1 << 8,  // the field name was cut to 25 characters
};

// Where in the table the line stands that held a drop.
enum class DropLine : std::uint8_t { Name, Index, Field };

struct LineDrops {
  std::int64_t Line = 0;
  DropLine Kind = DropLine::Field;
  std::uint16_t What = 0;
  // The field line's first word, or the key name cut on an INDEX line.
  BoundedString<MaxWordLength> Subject;
};

struct TableDef {
  TableNameText TableName;
  // The table format the definition names for the table (the LEVEL in force
  // at its NAME: 3, 4, 5 or 7), NoLevel without one.
  std::uint8_t Level = 0;
  // The comment rule written before and after the declarations, 78 characters.
  BannerText BannerLine;
  // Field numbers of the resolved keys, in request order.
  std::array<std::uint8_t, MaxIndexRequests> KeyFieldList{};
  std::uint8_t KeyCount = 0;
  std::array<BoundedString<MaxIndexName>, MaxIndexRequests> IndexRequests{};
  std::uint8_t IndexRequestCount = 0;
  bool SaveAll = false;
  std::uint8_t FieldCount = 0;
  std::array<FieldDef, MaxFields> Fields{};
  // Longest first word of any line of the current field block, faulty lines included.
  std::uint8_t MaxNameWidth = 0;
  // Longest length code of any valid field of the current block whose type takes a length.
  std::uint8_t MaxLengthWidth = 0;
  // The definition lines of the NAME, of each index request and of each
  // field, when the run notes them (TableReading::NoteLines; the requests'
  // also in a quiet run, whose key warnings are told at them).
  std::int64_t NameLine = 0;
  std::array<std::int64_t, MaxIndexRequests> IndexLines{};
  // The line of the INDEX request of each resolved key, beside KeyFieldList.
  std::array<std::int64_t, MaxIndexRequests> KeyLines{};
  // A field's line as its decimal places, read only when a warning names it.
  std::array<DecimalCounter::Places, MaxFields> FieldLines{};

  std::int64_t FieldLine(std::size_t number) const {
    return DecimalCounter::ValueOf(FieldLines[number - 1]);
  }
  // The lines of the table whose text the store could not keep whole, in the
  // order read; cleared by NAME. Only NAME, INDEX and field lines are noted,
  // so a table has at most one for each request and field and its NAME.
  std::vector<LineDrops> Drops;
  // A NAME opened the table held (the store is not that of no table yet).
  bool Named = false;
  // The table was reported as terminated: it is never generated afterwards.
  // Set when a diagnostic is reported, cleared by NAME's reset.
  bool Terminated = false;
  // The table's block has been written: a second END writes nothing, since
  // every identifier of the block would be declared twice. Cleared by NAME.
  bool Generated = false;

  // 1-based, as fields are numbered in the declarations.
  const FieldDef& Field(std::size_t number) const { return Fields[number - 1]; }
  FieldDef& Field(std::size_t number) { return Fields[number - 1]; }
};
