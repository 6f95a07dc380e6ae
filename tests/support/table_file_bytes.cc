// SPDX-License-Identifier: MIT
#include "support/table_file_bytes.h"

namespace {

// Stores the low 16 bits with the low byte first, so 0x0800 becomes 00 08. It overwrites bytes and
// never grows the string, which must already reach at + 1.
void PutU16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutU16(bytes, at, value & 0xFFFF);
  PutU16(bytes, at + 2, value >> 16);
}

bool NewHeader(const TableFileLayout& layout) {
  return layout.Version >= 5;
}

// A Bcd field takes 17 bytes of the record whatever its size byte says; for the other types the
// size byte is the width.
std::size_t StoredSize(const TableFileField& field) {
  return field.Type == TableFieldType::Bcd ? 17 : field.Size;
}

}  // namespace

TableFileField LayoutField(const std::string& name, TableFieldType type, std::uint8_t size) {
  return TableFileField{name, type, size};
}

// Adds up what comes before the names, with two bytes of type and size and four more for each
// field. Two fields in version 12 give 120 + 4 + 4 + 8 + 261 = 397.
std::size_t FieldNamesAt(const TableFileLayout& layout) {
  std::size_t fields = layout.Fields.size();
  std::size_t at = NewHeader(layout) ? 0x78 : 0x58;
  return at + 2 * fields + 4 + 4 * fields + (layout.Version == 12 ? 261 : 79);
}

std::string TableFileBytes(const TableFileLayout& layout) {
  // Everything before the names starts as zeros and is filled in below, once the record and header
  // sizes are known.
  std::string bytes(FieldNamesAt(layout), '\0');
  for (const TableFileField& field : layout.Fields) bytes += field.Name + '\0';
  if (NewHeader(layout)) {
    for (std::size_t i = 0; i < layout.Fields.size(); ++i) {
      // A list of field numbers that is not empty needs an entry for each field, as the index is
      // not checked.
      std::size_t number = layout.FieldNumbers.empty() ? i + 1 : layout.FieldNumbers[i];
      bytes += static_cast<char>(number & 0xFF);
      bytes += static_cast<char>(number >> 8);
    }
    bytes += layout.SortOrder + '\0';
  }
  std::size_t header = layout.HeaderSize != 0 ? layout.HeaderSize
                       : layout.Version == 3  ? bytes.size()
                                              : 0x0800;
  // A HeaderSize smaller than what is built so far cuts nothing off, yet it is still the size
  // stored at 0x02.
  bytes.resize(std::max(bytes.size(), header), '\0');
  std::size_t record = 0;
  std::size_t at = NewHeader(layout) ? 0x78 : 0x58;
  for (const TableFileField& field : layout.Fields) {
    bytes[at++] = static_cast<char>(field.Type);
    bytes[at++] = static_cast<char>(field.Size);
    record += StoredSize(field);
  }
  PutU16(bytes, 0x00, static_cast<std::uint32_t>(record));
  PutU16(bytes, 0x02, static_cast<std::uint32_t>(header));
  bytes[0x04] = static_cast<char>(layout.Keyed ? 0 : 2);
  bytes[0x05] = static_cast<char>(layout.BlockSize);
  PutU32(bytes, 0x06, layout.RecordCount);
  PutU16(bytes, 0x21, static_cast<std::uint32_t>(layout.Fields.size()));
  PutU16(bytes, 0x23, layout.KeyFieldCount);
  bytes[0x39] = static_cast<char>(layout.Version);
  if (NewHeader(layout)) {
    PutU32(bytes, 0x25, 0xFF00FF00);
    PutU32(bytes, 0x5C, layout.Encryption);
    PutU16(bytes, 0x6A, layout.CodePage);
  } else {
    PutU32(bytes, 0x25, layout.Encryption);
  }
  // The size_t factor keeps the product out of int, which 65535 blocks of 255 KiB would overflow.
  bytes.resize(bytes.size() + layout.DataBlocks * std::size_t{1024} * layout.BlockSize, '\0');
  return bytes;
}
