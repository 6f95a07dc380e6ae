// SPDX-License-Identifier: MIT
// The header of a Paradox table file (NAME.DB): what a table on disk says of
// itself, read without trusting any of it. Only the header block is read,
// never a data block, and nothing is ever written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_system.h"

// The field types of a table, as its field array stores them.
enum class TableFieldType : std::uint8_t {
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

struct TableFileField {
  std::string Name;  // as stored, without its end byte
  TableFieldType Type = TableFieldType::Alpha;
  std::uint8_t Size = 0;  // the size byte: an A field's length, a BCD field's digits
};

struct TableFile {
  std::uint8_t Version =
      0;               // the version byte: 3 is 3.0, 4 is 3.5, 5 to 9 4.x, 10 and 11 5.x, 12 7.x
  bool Keyed = false;  // a table with a primary key (file type 0)
  bool Encrypted = false;
  std::uint8_t BlockSize = 0;  // of a data block, in KiB
  std::uint16_t HeaderSize = 0;
  std::uint16_t RecordSize = 0;
  std::uint32_t RecordCount = 0;
  std::uint16_t KeyFieldCount = 0;  // the key is made of the first fields, in order
  std::vector<TableFileField> Fields;
};

// The Paradox release of a version byte: "3.0", "3.5", "4.x", "5.x" or "7.x".
std::string_view VersionName(std::uint8_t version);
// The letter Paradox shows for a field type (A, D, S, $, N, M, L, @, ...).
char TypeLetter(TableFieldType type);
// The type in words ("alphanumeric", "memo", "time stamp", ...).
std::string_view TypeName(TableFieldType type);

// Reads a table header from the first bytes of its file: `bytes` holds the
// header as far as the file has it (all of it, or the whole file when that
// is shorter). Returns "" and fills `table`, or says why it is no table that
// can be read ("a primary index (.PX), not a table", ...). No byte outside
// `bytes` is looked at.
std::string ReadTableHeader(std::string_view bytes, TableFile& table);

// Where the name of a table file comes from.
enum class TableFileName {
  Given,  // named by the user (--describe): opened as given, a FIFO read as `cat` reads one
  Found,  // found by the tool (--tables): read only when it is a regular file
};

// Opens the file `name`, reads its header block alone and closes it. Returns
// "" and fills `table`, or the reason it cannot be read: the system's own for
// a file that cannot be opened or read ("not a regular file" for a file
// found that is none), the header's otherwise.
std::string ReadTableFile(FileSystem& files, const std::string& name, TableFile& table,
                          TableFileName from = TableFileName::Given);
