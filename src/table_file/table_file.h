// SPDX-License-Identifier: MIT
// The header of a Paradox table file (NAME.DB): what a table on disk says of
// itself, read without trusting any of it. Only the header block is read,
// never a data block, and nothing is ever written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field_types/field_types.h"
#include "system/file_system.h"

// The extensions Paradox gives a table's files: NAME.DB, and NAME.PX for
// the primary index of a keyed table.
constexpr std::string_view TableFileExtension = "DB";
constexpr std::string_view PrimaryIndexExtension = "PX";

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
  // 4.x and later: the code page of the table's texts (437, 850, 1252, ...)
  // and the name of its sort order ("ascii", "intl", ...); an encrypted
  // table's sort order is not looked for. 0 and "" for a 3.x table.
  std::uint16_t CodePage = 0;
  std::string SortOrder;
  std::uint8_t BlockSize = 0;  // of a data block, in KiB
  std::uint16_t HeaderSize = 0;
  std::uint16_t RecordSize = 0;
  std::uint32_t RecordCount = 0;
  std::uint16_t KeyFieldCount = 0;  // the key is made of the first fields, in order
  std::vector<TableFileField> Fields;
};

// The Paradox release of a version byte: "3.0", "3.5", "4.x", "5.x" or "7.x".
std::string_view VersionName(std::uint8_t version);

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
// found that is none), the header's otherwise. A file that cannot be opened
// also sets `openError`, when given, to the system's error.
std::string ReadTableFile(FileSystem& files, const std::string& name, TableFile& table,
                          TableFileName from = TableFileName::Given, int* openError = nullptr);
