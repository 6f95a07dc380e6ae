// SPDX-License-Identifier: MIT
// The table definition store: everything known about the one table being
// read. NAME clears the parts that belong to a table; nothing clears the store
// after a table has been generated, but it is marked, so that a second END
// writes nothing.
#pragma once

#include <array>
#include <cstdint>

#include "text/bounded_string.h"

constexpr std::size_t MaxFields = 128;
constexpr std::size_t MaxIndexRequests = 128;

// A table's name as its NAME command gives it, cut to 78 characters.
using TableNameText = BoundedString<78>;
// The comment rule written before and after a table's declarations.
using BannerText = BoundedString<78>;

struct FieldDef {
  BoundedString<25> FieldName;
  // One of $, D, N, S, A for a valid field.
  BoundedString<1> TypeCode;
  // For type A: the length word (as written when it is one to three digits).
  BoundedString<3> LengthCode;
  // The comment words, each preceded by one blank.
  BoundedString<50> FieldComment;
};

struct TableDef {
  TableNameText TableName;
  // The comment rule written before and after the declarations, 78 characters.
  BannerText BannerLine;
  // Field numbers of the resolved keys, in request order.
  std::array<std::uint8_t, MaxIndexRequests> KeyFieldList{};
  std::uint8_t KeyCount = 0;
  std::array<BoundedString<25>, MaxIndexRequests> IndexRequests{};
  std::uint8_t IndexRequestCount = 0;
  bool SaveAll = false;
  std::uint8_t FieldCount = 0;
  std::array<FieldDef, MaxFields> Fields{};
  // Longest first word of any line of the current field block, faulty lines included.
  std::uint8_t MaxNameWidth = 0;
  // Longest length code of any valid alphanumeric field of the current block.
  std::uint8_t MaxLengthWidth = 0;
  // The definition lines of the NAME, of each index request and of each
  // field, when the run notes them (TableReading::NoteLines).
  std::int64_t NameLine = 0;
  std::array<std::int64_t, MaxIndexRequests> IndexLines{};
  std::array<std::int64_t, MaxFields> FieldLines{};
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
