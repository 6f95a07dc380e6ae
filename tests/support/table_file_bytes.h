// SPDX-License-Identifier: MIT
// Paradox table files built byte by byte from the layout of their header, for
// the reader's tests, its fuzz corpus and the benchmark: every version from
// 3.0 to 7.x, keyed or not, empty or with data blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table_file/table_file.h"

struct TableFileLayout {
  std::uint8_t Version = 12;  // the version byte (3 is 3.0, 4 is 3.5, 5 to 9 4.x, ...)
  bool Keyed = false;
  std::uint16_t KeyFieldCount = 0;
  std::uint8_t BlockSize = 2;  // KiB
  std::uint32_t RecordCount = 0;
  std::uint16_t DataBlocks = 0;  // zero-filled blocks after the header
  // The header size: 0 gives 0x0800, or for 3.0 the size the header uses.
  std::uint16_t HeaderSize = 0;
  std::uint32_t Encryption = 0;
  std::string SortOrder = "ascii";
  std::uint16_t CodePage = 437;  // 4.x and later
  // 4.x and later: the field numbers, 1 to n when empty.
  std::vector<std::uint16_t> FieldNumbers;
  std::vector<TableFileField> Fields;
};

// A field of the layout; the size byte of a fixed-size type is its size.
TableFileField LayoutField(const std::string& name, TableFieldType type, std::uint8_t size);

// The file: its header block, then the data blocks.
std::string TableFileBytes(const TableFileLayout& layout);

// Where the field names start in the file of `layout`.
std::size_t FieldNamesAt(const TableFileLayout& layout);
