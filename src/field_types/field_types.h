// SPDX-License-Identifier: MIT
// The one table of Paradox's field types and of its table formats: for each
// type its letter, its name, its code in a table file's header, the bytes it
// takes in a record, whether it takes a length and in what range, the format
// it first appears in, and whether a definition without a LEVEL writes it.
// The reader, the table-file reader, the checks and the generator all read
// their facts of a type here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "field_types/limits.h"

// The four table formats, by the level a definition names them with: 3.x
// ("compatible"), 4.x ("standard"), 5.x and 7.x. NoLevel is a definition
// that names none, read as it always was.
constexpr std::uint8_t NoLevel = 0;
constexpr std::uint8_t FirstLevel = 3;

struct TableLevel {
  std::uint8_t Level = 0;
  // The version bytes of the format's table files.
  std::uint8_t FirstVersion = 0;
  std::uint8_t LastVersion = 0;
  // The largest data block of the format, in KiB.
  std::uint8_t LargestBlock = 0;
  // A table is named by a file name longer than DOS's 8 characters.
  bool LongTableNames = false;
};

constexpr std::array<TableLevel, 4> TableLevels = {{
    {3, 3, 4, 4, false},
    {4, 5, 9, 4, false},
    {5, 10, 11, 32, false},
    {7, 12, 12, 32, true},
}};

// The format of level `level`, or nullptr when no format has that level.
constexpr const TableLevel* FindLevel(std::uint8_t level) {
  for (const TableLevel& format : TableLevels) {
    if (format.Level == level) return &format;
  }
  return nullptr;
}

// The format of a table file's version byte, or nullptr for none of Paradox's.
constexpr const TableLevel* LevelOfVersion(std::uint8_t version) {
  for (const TableLevel& format : TableLevels) {
    if (version >= format.FirstVersion && version <= format.LastVersion) return &format;
  }
  return nullptr;
}

// The largest record in data blocks of `blockKiB` KiB: a record fits in one
// data block less the block's header.
constexpr std::size_t RecordRoom(std::size_t blockKiB) {
  return blockKiB * 1024 - BlockHeaderSize;
}

// The largest record of a format, in its largest data block.
constexpr std::size_t MaxRecordSize(const TableLevel& format) {
  return RecordRoom(format.LargestBlock);
}

// The largest key of a format: its fields take at most a third of a block.
constexpr std::size_t MaxKeySize(const TableLevel& format) {
  return std::size_t{format.LargestBlock} * 1024 / 3;
}

// The field types as a table file's field array codes them.
enum class TableFieldType : std::uint8_t {
  None = 0x00,
  Alpha = 0x01,
  Date = 0x02,
  Short = 0x03,
  Long = 0x04,
  Currency = 0x05,
  Number = 0x06,
  Logical = 0x09,
  Memo = 0x0C,
  Binary = 0x0D,
  FormattedMemo = 0x0E,
  Ole = 0x0F,
  Graphic = 0x10,
  Time = 0x14,
  TimeStamp = 0x15,
  AutoIncrement = 0x16,
  Bcd = 0x17,
  Bytes = 0x18,
};

struct FieldType {
  char Letter = 0;
  std::string_view Name;
  TableFieldType Code = TableFieldType::None;
  // The bytes the field takes in a record, beside its length's when
  // LengthInRecord (a BLOB's 10 bytes that point into the .MB file).
  std::uint8_t Bytes = 0;
  // The definition writes a length after the letter, from MinLength to
  // MaxLength.
  bool TakesLength = false;
  // The record holds as many bytes as the length says (A, Y, a BLOB's
  // leader); a BCD field's length is its digits after the point instead,
  // and a table file's size byte holds those digits.
  bool LengthInRecord = false;
  std::uint8_t MinLength = 0;
  std::uint8_t MaxLength = 0;
  // The table format the type first appears in.
  std::uint8_t Level = 0;
  // A definition that names no level writes it.
  bool Definable = false;
  // A BLOB: its value is kept in the .MB file, and it is no key field.
  bool Blob = false;
};

// Every type, and after them the one that stands for a letter of none.
constexpr std::size_t FieldTypeCount = 17;
constexpr std::array<FieldType, FieldTypeCount + 1> FieldTypes = {{
    {'A', "alphanumeric", TableFieldType::Alpha, 0, true, true, 1, 255, 3, true, false},
    {'N', "number", TableFieldType::Number, 8, false, false, 0, 0, 3, true, false},
    {'$', "money", TableFieldType::Currency, 8, false, false, 0, 0, 3, true, false},
    {'D', "date", TableFieldType::Date, 4, false, false, 0, 0, 3, true, false},
    {'S', "short number", TableFieldType::Short, 2, false, false, 0, 0, 3, true, false},
    {'M', "memo", TableFieldType::Memo, 10, true, true, 1, 240, 4, false, true},
    {'B', "binary", TableFieldType::Binary, 10, true, true, 1, 240, 4, false, true},
    {'F', "formatted memo", TableFieldType::FormattedMemo, 10, true, true, 1, 240, 4, false, true},
    {'O', "OLE", TableFieldType::Ole, 10, true, true, 1, 240, 4, false, true},
    {'G', "graphic", TableFieldType::Graphic, 10, true, true, 1, 240, 4, false, true},
    {'I', "long integer", TableFieldType::Long, 4, false, false, 0, 0, 5, false, false},
    {'+', "auto-increment", TableFieldType::AutoIncrement, 4, false, false, 0, 0, 5, false, false},
    {'L', "logical", TableFieldType::Logical, 1, false, false, 0, 0, 5, false, false},
    {'T', "time", TableFieldType::Time, 4, false, false, 0, 0, 5, false, false},
    {'@', "time stamp", TableFieldType::TimeStamp, 8, false, false, 0, 0, 5, false, false},
    {'#', "BCD", TableFieldType::Bcd, 17, true, false, 0, 32, 5, false, false},
    {'Y', "bytes", TableFieldType::Bytes, 0, true, true, 1, 255, 5, false, false},
    {},
}};

// The place in FieldTypes of each letter (upper case), FieldTypeCount for a
// letter of no type: one look for every field line.
constexpr std::array<std::uint8_t, 256> FieldTypeOfLetter = [] {
  std::array<std::uint8_t, 256> places{};
  places.fill(static_cast<std::uint8_t>(FieldTypeCount));
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    places[static_cast<unsigned char>(FieldTypes[i].Letter)] = static_cast<std::uint8_t>(i);
  }
  return places;
}();

// The type of a letter (upper case); its Letter is 0 when it is none.
constexpr const FieldType& TypeOfLetter(char letter) {
  return FieldTypes[FieldTypeOfLetter[static_cast<unsigned char>(letter)]];
}

// The type of a table file's type code; its Letter is 0 when it is none.
constexpr const FieldType& TypeOfCode(TableFieldType code) {
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    if (FieldTypes[i].Code == code) return FieldTypes[i];
  }
  return FieldTypes[FieldTypeCount];
}

// The bytes a field of the type takes in a record, for a length as the
// definition gives it (0 for a type without one).
constexpr std::size_t RecordBytes(const FieldType& type, std::size_t length) {
  return type.Bytes + (type.LengthInRecord ? length : 0);
}

// The length a definition writes for a field of a table file's size byte:
// the size itself, but a BLOB's leader without the 10 bytes before it (0
// when the size leaves no leader).
constexpr std::size_t DefinitionLength(const FieldType& type, std::uint8_t size) {
  if (!type.LengthInRecord) return size;
  return size > type.Bytes ? size - type.Bytes : 0;
}

// A definition of `level` (NoLevel: none) can write a field of the type.
constexpr bool WritableAt(const FieldType& type, std::uint8_t level) {
  return level == NoLevel ? type.Definable : type.Letter != 0 && type.Level <= level;
}

// The bytes a field takes in a record, for the size byte of a table file's
// field array: the record's bytes themselves, but a BCD field's digits.
constexpr std::size_t RecordBytesOfSizeByte(const FieldType& type, std::uint8_t size) {
  return type.TakesLength && !type.LengthInRecord ? type.Bytes : size;
}

// The letter Paradox shows for a type code (A, D, S, $, N, M, L, @, ...), or '?'.
char TypeLetter(TableFieldType code);
// The type in words ("alphanumeric", "memo", "time stamp", ...), or "unknown".
std::string_view TypeName(TableFieldType code);
