// SPDX-License-Identifier: MIT
#include "table_file/table_file.h"

#include <algorithm>
#include <array>

namespace {

// The places in the header, little-endian throughout.
constexpr std::size_t RecordSizeAt = 0x00;
constexpr std::size_t HeaderSizeAt = 0x02;
constexpr std::size_t FileTypeAt = 0x04;
constexpr std::size_t BlockSizeAt = 0x05;
constexpr std::size_t RecordCountAt = 0x06;
constexpr std::size_t FieldCountAt = 0x21;
constexpr std::size_t KeyFieldCountAt = 0x23;
constexpr std::size_t OldEncryptionAt = 0x25;  // up to 3.5
constexpr std::size_t VersionAt = 0x39;
constexpr std::size_t NewEncryptionAt = 0x5C;  // from 4.x on
constexpr std::size_t CodePageAt = 0x6A;       // from 4.x on
// The field array follows the common part of the header, which 4.x made longer.
constexpr std::size_t OldFieldArrayAt = 0x58;
constexpr std::size_t NewFieldArrayAt = 0x78;

constexpr std::uint8_t KeyedTable = 0;
constexpr std::uint8_t PrimaryIndex = 1;
constexpr std::uint8_t UnkeyedTable = 2;
constexpr std::uint8_t LastSecondaryIndex = 8;

// 4.x: the longer header and the field numbers; 7.x: a table name of 261 bytes.
constexpr std::uint8_t FirstNewVersion = FindLevel(4)->FirstVersion;
constexpr std::uint8_t LongNameVersion = FindLevel(7)->FirstVersion;

// The header as far as it was read; every look is checked against its end.
struct HeaderBytes {
  std::string_view Bytes;

  bool Has(std::size_t at, std::size_t count) const {
    return at <= Bytes.size() && count <= Bytes.size() - at;
  }
  std::uint8_t U8(std::size_t at) const { return static_cast<std::uint8_t>(Bytes[at]); }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }
};

std::string DoesNotAddUp(const std::string& why) {
  return "the header does not add up: " + why;
}

// The first bytes: what kind of file it is, and whether the header is all there.
std::string ReadKind(const HeaderBytes& header, TableFile& table) {
  if (header.Bytes.empty()) return "an empty file, not a table";
  if (!header.Has(0, OldFieldArrayAt)) {
    return "not a table: " + std::to_string(header.Bytes.size()) +
           " bytes are too short for a header";
  }
  std::uint8_t type = header.U8(FileTypeAt);
  if (type == PrimaryIndex) return "a primary index (.PX), not a table";
  if (type > UnkeyedTable && type <= LastSecondaryIndex) return "a secondary index, not a table";
  if (type != KeyedTable && type != UnkeyedTable) {
    return "not a table: file type " + std::to_string(type) + " is none of Paradox's";
  }
  table.Version = header.U8(VersionAt);
  if (LevelOfVersion(table.Version) == nullptr) {
    return "not a table: version byte " + std::to_string(table.Version) + " is none of Paradox's";
  }
  table.Keyed = type == KeyedTable;
  table.HeaderSize = header.U16(HeaderSizeAt);
  std::size_t fixed = table.Version < FirstNewVersion ? OldFieldArrayAt : NewFieldArrayAt;
  if (table.HeaderSize == 0) return DoesNotAddUp("its size is 0");
  if (table.HeaderSize < fixed) {
    return DoesNotAddUp("its size " + std::to_string(table.HeaderSize) + " is less than the " +
                        std::to_string(fixed) + " bytes before the fields");
  }
  if (table.HeaderSize > header.Bytes.size()) {
    return "the header (" + std::to_string(table.HeaderSize) + " bytes) is larger than the file (" +
           std::to_string(header.Bytes.size()) + " bytes)";
  }
  return "";
}

// The counts and sizes of the fixed part.
std::string ReadCounts(const HeaderBytes& header, TableFile& table) {
  table.RecordSize = header.U16(RecordSizeAt);
  table.BlockSize = header.U8(BlockSizeAt);
  table.RecordCount = header.U32(RecordCountAt);
  std::uint16_t fields = header.U16(FieldCountAt);
  table.KeyFieldCount = header.U16(KeyFieldCountAt);
  unsigned largestBlock = LevelOfVersion(table.Version)->LargestBlock;
  if (table.BlockSize < 1 || table.BlockSize > largestBlock) {
    return DoesNotAddUp("a data block of " + std::to_string(table.BlockSize) + " KiB");
  }
  if (fields < 1 || fields > MaxParadoxFields)
    return DoesNotAddUp(std::to_string(fields) + " fields");
  if (table.KeyFieldCount > fields) {
    return DoesNotAddUp(std::to_string(table.KeyFieldCount) + " key fields of " +
                        std::to_string(fields));
  }
  if (table.Keyed != (table.KeyFieldCount > 0)) {
    return DoesNotAddUp(table.Keyed ? "a keyed table without key fields"
                                    : "an unkeyed table with key fields");
  }
  table.Fields.assign(fields, TableFileField{});
  if (table.Version < FirstNewVersion) {
    table.Encrypted = header.U32(OldEncryptionAt) != 0;
  } else {
    table.Encrypted = header.U32(NewEncryptionAt) != 0;
    table.CodePage = header.U16(CodePageAt);
  }
  return "";
}

// A type without a length has its own size; a length is never 0, but a
// BCD field's size byte is its digits after the point, 0 to 32.
std::string FieldSizeFault(const FieldType& type, std::uint8_t size, std::size_t number) {
  bool fits = !type.TakesLength     ? size == type.Bytes
              : type.LengthInRecord ? size > 0
                                    : size <= type.MaxLength;
  if (fits) return "";
  return DoesNotAddUp("field " + std::to_string(number) + ", of type " + type.Letter +
                      ", has size " + std::to_string(size));
}

// The field array: a type byte and a size byte a field; the record is their sum.
std::string ReadFieldArray(const HeaderBytes& header, std::size_t at, TableFile& table) {
  if (!header.Has(at, 2 * table.Fields.size())) {
    return DoesNotAddUp(std::to_string(table.Fields.size()) + " fields do not fit in it");
  }
  std::size_t record = 0;
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    std::uint8_t code = header.U8(at + 2 * i);
    std::uint8_t size = header.U8(at + 2 * i + 1);
    const FieldType& type = TypeOfCode(static_cast<TableFieldType>(code));
    if (type.Letter == 0) {
      return DoesNotAddUp("field " + std::to_string(i + 1) + " has the unknown type " +
                          std::to_string(code));
    }
    if (std::string fault = FieldSizeFault(type, size, i + 1); !fault.empty()) return fault;
    table.Fields[i].Type = type.Code;
    table.Fields[i].Size = size;
    record += RecordBytesOfSizeByte(type, size);
  }
  if (record != table.RecordSize) {
    return DoesNotAddUp("a record of " + std::to_string(table.RecordSize) +
                        " bytes for fields of " + std::to_string(record));
  }
  if (record > RecordRoom(table.BlockSize)) {
    return DoesNotAddUp("a record of " + std::to_string(record) + " bytes in blocks of " +
                        std::to_string(table.BlockSize) + " KiB");
  }
  return "";
}

// A text ending in a zero byte at `at`; false when the header ends first.
bool ReadEndedText(const HeaderBytes& header, std::size_t& at, std::string& text) {
  if (at >= header.Bytes.size()) return false;
  std::size_t end = header.Bytes.find('\0', at);
  if (end == std::string_view::npos) return false;
  text.assign(header.Bytes.substr(at, end - at));
  at = end + 1;
  return true;
}

// The field names, after the pointers and the table name given at creation.
std::string ReadFieldNames(const HeaderBytes& header, std::size_t& at, TableFile& table) {
  std::size_t tableName = table.Version == LongNameVersion ? 261 : 79;
  std::size_t skipped = 4 + 4 * table.Fields.size() + tableName;
  if (!header.Has(at, skipped)) return DoesNotAddUp("it ends before the field names");
  at += skipped;
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    if (!ReadEndedText(header, at, table.Fields[i].Name)) {
      if (table.Encrypted) return "encrypted, and its field names cannot be found";
      return DoesNotAddUp("field name " + std::to_string(i + 1) + " has no end byte within it");
    }
  }
  return "";
}

// 4.x and later: the field numbers and the sort order's name. The numbers
// usually run 1 to n, but Paradox ignores them, so they are passed over. An
// encrypted table keeps other data before them, so they are not looked for.
std::string ReadSortOrder(const HeaderBytes& header, std::size_t at, TableFile& table) {
  if (table.Version < FirstNewVersion || table.Encrypted) return "";
  if (!header.Has(at, 2 * table.Fields.size())) {
    return DoesNotAddUp("it ends before the field numbers");
  }
  at += 2 * table.Fields.size();
  if (!ReadEndedText(header, at, table.SortOrder)) {
    return DoesNotAddUp("the sort order's name has no end byte within it");
  }
  return "";
}

}  // namespace

std::string_view VersionName(std::uint8_t version) {
  if (version == 3) return "3.0";
  if (version == 4) return "3.5";
  if (version < FindLevel(5)->FirstVersion) return "4.x";
  if (version < LongNameVersion) return "5.x";
  return "7.x";
}

std::string ReadTableHeader(std::string_view bytes, TableFile& table) {
  table = TableFile{};
  HeaderBytes header{bytes};
  std::string fault = ReadKind(header, table);
  if (fault.empty()) {
    // Nothing past the header's own size belongs to it.
    header.Bytes = bytes.substr(0, table.HeaderSize);
    fault = ReadCounts(header, table);
  }
  std::size_t at = table.Version < FirstNewVersion ? OldFieldArrayAt : NewFieldArrayAt;
  if (fault.empty()) fault = ReadFieldArray(header, at, table);
  at += 2 * table.Fields.size();
  if (fault.empty()) fault = ReadFieldNames(header, at, table);
  if (fault.empty()) fault = ReadSortOrder(header, at, table);
  if (!fault.empty()) table = TableFile{};
  return fault;
}

namespace {

// Reads into `bytes` until it holds `size` bytes or the file ends.
int ReadUpTo(FileSystem& files, FileHandle handle, std::size_t size, std::string& bytes) {
  while (bytes.size() < size) {
    std::size_t had = bytes.size();
    bytes.resize(size);
    std::size_t got = 0;
    int error = files.Read(handle, bytes.data() + had, size - had, got);
    bytes.resize(had + got);
    if (error != 0) return error;
    if (got == 0) break;
  }
  return 0;
}

}  // namespace

// The first read asks for this much: the whole header of nearly every table
// file (2 or 4 KiB), so that a file is read in one call.
constexpr std::size_t FirstRead = 4096;

std::string ReadTableFile(FileSystem& files, const std::string& name, TableFile& table,
                          TableFileName from, int* openError) {
  table = TableFile{};
  // An empty name is the standard input to the file seam: never a table.
  if (name.empty()) return "no file name";
  FileHandle handle = 0;
  int opened = from == TableFileName::Found ? files.OpenRegularFile(name, handle)
                                            : files.OpenStart(name, handle);
  if (opened != 0) {
    if (openError != nullptr) *openError = opened;
    return ErrorReason(opened);
  }
  // The header's size stands in its first bytes; then the header, and no more.
  std::string bytes(FirstRead, '\0');
  std::size_t got = 0;
  int error = files.Read(handle, bytes.data(), FirstRead, got);
  bytes.resize(got);
  if (error == 0) error = ReadUpTo(files, handle, HeaderSizeAt + 2, bytes);
  if (error == 0 && bytes.size() >= HeaderSizeAt + 2) {
    std::size_t size = static_cast<std::uint8_t>(bytes[HeaderSizeAt]) |
                       static_cast<std::uint8_t>(bytes[HeaderSizeAt + 1]) << 8;
    // A header too small for its fixed part is read that far, to tell what it is.
    std::size_t header = std::max(size, NewFieldArrayAt);
    if (bytes.size() > header) bytes.resize(header);
    error = ReadUpTo(files, handle, header, bytes);
  }
  int closed = files.CloseRead(handle);
  if (error == 0) error = closed;
  if (error != 0) return ErrorReason(error);
  return ReadTableHeader(bytes, table);
}
