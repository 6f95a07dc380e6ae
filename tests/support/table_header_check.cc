// SPDX-License-Identifier: MIT
#include "support/table_header_check.h"

#include "support/memory_file_system.h"
#include "table_file/table_file.h"

namespace {

// What a header read without fault must be.
std::string Inconsistency(const TableFile& table, std::string_view bytes) {
  if (table.Fields.empty() || table.Fields.size() > 255) return "a field count out of 1 to 255";
  if (table.KeyFieldCount > table.Fields.size()) return "more key fields than fields";
  // Both directions count: a keyed table needs at least one key field, and an unkeyed one must
  // have none.
  if (table.Keyed != (table.KeyFieldCount > 0)) return "a key that is not the table's";
  if (table.HeaderSize > bytes.size()) return "a header larger than the bytes";
  std::size_t record = 0;
  for (const TableFileField& field : table.Fields) {
    if (field.Name.find('\0') != std::string::npos) return "a name holding its end byte";
    if (field.Name.size() >= table.HeaderSize) return "a name longer than the header";
    // Bcd counts as 17 bytes here too, so the sum can be held against the record size the header
    // states.
    record += field.Type == TableFieldType::Bcd ? 17 : field.Size;
  }
  if (record != table.RecordSize) return "a record size that is not the fields' sum";
  return "";
}

bool Same(const TableFile& a, const TableFile& b) {
  // The counts are compared first, so that the loop can index both lists by the same number.
  if (a.Fields.size() != b.Fields.size()) return false;
  for (std::size_t i = 0; i < a.Fields.size(); ++i) {
    const TableFileField& x = a.Fields[i];
    const TableFileField& y = b.Fields[i];
    if (x.Name != y.Name || x.Type != y.Type || x.Size != y.Size) return false;
  }
  return a.Version == b.Version && a.Keyed == b.Keyed && a.Encrypted == b.Encrypted &&
         a.BlockSize == b.BlockSize && a.HeaderSize == b.HeaderSize &&
         a.RecordSize == b.RecordSize && a.RecordCount == b.RecordCount &&
         a.KeyFieldCount == b.KeyFieldCount && a.CodePage == b.CodePage &&
         a.SortOrder == b.SortOrder;
}

}  // namespace

// Reads the bytes directly first; that reason and table are then the measure for the reads through
// the file system.
std::string TableHeaderFault(std::string_view bytes) {
  TableFile table;
  std::string reason = ReadTableHeader(bytes, table);
  if (reason.empty()) {
    if (std::string wrong = Inconsistency(table, bytes); !wrong.empty()) {
      return "a header read without fault has " + wrong;
    }
  } else if (!table.Fields.empty()) {
    // A refusal must leave the field list empty, so that a caller cannot take up half a table.
    return "a header refused (" + reason + ") still has fields";
  }
  // Pieces of one byte, of seven and of 65536 put the cuts between reads at different places in
  // the header.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
    MemoryFileSystem files;
    files.Files["T.DB"] = std::string(bytes);
    files.ReadChunk = chunk;
    TableFile fromFile;
    std::string fileReason = ReadTableFile(files, "T.DB", fromFile);
    // Refused headers are compared as well: the reason must be the same text, and whatever was
    // filled in before the refusal must match.
    if (fileReason != reason || !Same(fromFile, table)) {
      return "the file read in pieces of " + std::to_string(chunk) + " differs: " + fileReason;
    }
    // This is reached after a refusal as well as after a good read, so both ways out of
    // ReadTableFile must close the file.
    if (files.AnyOpen()) return "the file is left open";
  }
  return "";
}
