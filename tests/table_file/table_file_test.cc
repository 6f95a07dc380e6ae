// SPDX-License-Identifier: MIT
#include "table_file/table_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/memory_file_system.h"
#include "support/table_file_bytes.h"

namespace {

using Type = TableFieldType;

// A customer table of every type a definition knows, CustNo its key.
TableFileLayout Customers(std::uint8_t version) {
  TableFileLayout layout;
  layout.Version = version;
  layout.Keyed = true;
  layout.KeyFieldCount = 1;
  layout.Fields = {LayoutField("CustNo", Type::Number, 8), LayoutField("Name", Type::Alpha, 30),
                   LayoutField("Since", Type::Date, 4), LayoutField("Visits", Type::Short, 2),
                   LayoutField("Owes", Type::Currency, 8)};
  return layout;
}

void ExpectFields(const TableFile& table, const TableFileLayout& layout) {
  ASSERT_EQ(table.Fields.size(), layout.Fields.size());
  for (std::size_t i = 0; i < layout.Fields.size(); ++i) {
    EXPECT_EQ(table.Fields[i].Name, layout.Fields[i].Name) << "field " << i + 1;
    EXPECT_EQ(table.Fields[i].Type, layout.Fields[i].Type) << "field " << i + 1;
    EXPECT_EQ(table.Fields[i].Size, layout.Fields[i].Size) << "field " << i + 1;
  }
}

std::string Read(const std::string& bytes, TableFile& table) {
  return ReadTableHeader(bytes, table);
}

TEST(ReadTableHeader, ReadsTheHeaderOfEveryVersion) {
  for (std::uint8_t version : {3, 4, 5, 9, 10, 11, 12}) {
    SCOPED_TRACE("version byte " + std::to_string(version));
    TableFileLayout layout = Customers(version);
    layout.RecordCount = 3;
    layout.DataBlocks = 1;
    TableFile table;
    ASSERT_EQ(Read(TableFileBytes(layout), table), "");
    EXPECT_EQ(table.Version, version);
    EXPECT_TRUE(table.Keyed);
    EXPECT_EQ(table.KeyFieldCount, 1);
    EXPECT_EQ(table.BlockSize, 2);
    EXPECT_EQ(table.RecordSize, 8 + 30 + 4 + 2 + 8);
    EXPECT_EQ(table.RecordCount, 3u);
    ExpectFields(table, layout);
  }
}

// 3.0 keeps the header's used size, not a whole block: the header ends right
// after the last field name, and nothing follows an empty table's header.
TEST(ReadTableHeader, Version30HeaderEndsAfterItsLastName) {
  TableFileLayout layout = Customers(3);
  layout.Keyed = false;
  layout.KeyFieldCount = 0;
  std::string bytes = TableFileBytes(layout);
  ASSERT_EQ(bytes.size(),
            FieldNamesAt(layout) + std::string("CustNo.Name.Since.Visits.Owes.").size());
  TableFile table;
  ASSERT_EQ(Read(bytes, table), "");
  EXPECT_FALSE(table.Keyed);
  EXPECT_EQ(table.HeaderSize, bytes.size());
  EXPECT_EQ(VersionName(table.Version), "3.0");
  ExpectFields(table, layout);
  // One byte less and the last name has no end byte.
  bytes[0x02] = static_cast<char>(bytes.size() - 1);
  EXPECT_EQ(Read(bytes, table),
            "the header does not add up: field name 5 has no end byte within it");
}

// 3.5 has the block-sized header of later versions but the field array at
// 58, with no field numbers after the names.
TEST(ReadTableHeader, Version35FieldsFollowTheShortCommonPart) {
  TableFileLayout layout = Customers(4);
  std::string bytes = TableFileBytes(layout);
  EXPECT_EQ(bytes.size(), 0x800u);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x58]), 0x06);  // CustNo, N
  TableFile table;
  ASSERT_EQ(Read(bytes, table), "");
  EXPECT_EQ(VersionName(table.Version), "3.5");
  ExpectFields(table, layout);
}

// 4.x moves the field array to 78 and puts the field numbers and the sort
// order's name after the names. Paradox ignores the numbers, so numbers that
// do not run 1 to n are no fault; the sort order's name and the code page
// are read.
TEST(ReadTableHeader, Version4xReadsSortOrderAndCodePageAndPassesOverFieldNumbers) {
  TableFileLayout layout = Customers(5);
  layout.SortOrder = "intl";
  layout.CodePage = 850;
  std::string bytes = TableFileBytes(layout);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x78]), 0x06);
  TableFile table;
  ASSERT_EQ(Read(bytes, table), "");
  EXPECT_EQ(VersionName(table.Version), "4.x");
  EXPECT_EQ(table.SortOrder, "intl");
  EXPECT_EQ(table.CodePage, 850);
  layout.FieldNumbers = {1, 7, 0, 3, 3};
  ASSERT_EQ(Read(TableFileBytes(layout), table), "");
  ExpectFields(table, layout);
  EXPECT_EQ(table.SortOrder, "intl");
  std::size_t numbers = bytes.find("Owes") + 5;
  std::fill(bytes.begin() + static_cast<long>(numbers) + 10, bytes.end(), 'x');
  EXPECT_EQ(Read(bytes, table),
            "the header does not add up: the sort order's name has no end byte within it");
}

// A 3.x header has no code page and no sort order.
TEST(ReadTableHeader, Version3xHasNoSortOrderNorCodePage) {
  TableFile table;
  ASSERT_EQ(Read(TableFileBytes(Customers(4)), table), "");
  EXPECT_EQ(table.SortOrder, "");
  EXPECT_EQ(table.CodePage, 0);
}

// A BCD field's size byte is its digits after the point: 0 is a BCD field
// without decimals, and above 32 is no BCD field.
TEST(ReadTableHeader, BcdFieldOfNoDecimalsIsRead) {
  TableFileLayout layout;
  layout.Version = 10;
  layout.Fields = {LayoutField("Whole", Type::Bcd, 0), LayoutField("Fine", Type::Bcd, 32)};
  TableFile table;
  ASSERT_EQ(Read(TableFileBytes(layout), table), "");
  ExpectFields(table, layout);
  EXPECT_EQ(table.RecordSize, 2 * 17);
  layout.Fields[1].Size = 33;
  EXPECT_EQ(Read(TableFileBytes(layout), table),
            "the header does not add up: field 2, of type #, has size 33");
}

TEST(ReadTableHeader, Version7xTableNameTakes261Bytes) {
  TableFileLayout layout = Customers(12);
  std::string bytes = TableFileBytes(layout);
  EXPECT_EQ(bytes.find("CustNo"), 0x78 + 10 + 4 + 20 + 261u);
  TableFile table;
  ASSERT_EQ(Read(bytes, table), "");
  EXPECT_EQ(VersionName(table.Version), "7.x");
  ExpectFields(table, layout);
}

TEST(ReadTableHeader, ReadsTypesNoDefinitionWrites) {
  TableFileLayout layout;
  layout.Fields = {
      LayoutField("Notes", Type::Memo, 20),     LayoutField("Paid", Type::Logical, 1),
      LayoutField("Stamp", Type::TimeStamp, 8), LayoutField("Id", Type::AutoIncrement, 4),
      LayoutField("Amount", Type::Bcd, 12),     LayoutField("Raw", Type::Bytes, 16)};
  TableFile table;
  ASSERT_EQ(Read(TableFileBytes(layout), table), "");
  EXPECT_EQ(table.RecordSize, 20 + 1 + 8 + 4 + 17 + 16);  // a BCD field takes 17 bytes
  ExpectFields(table, layout);
  EXPECT_EQ(TypeLetter(table.Fields[2].Type), '@');
  EXPECT_EQ(TypeName(table.Fields[0].Type), "memo");
}

// A type without a length has the size of its type: a long integer of 3
// bytes is no table Paradox wrote.
TEST(ReadTableHeader, TypeWithoutLengthHasItsOwnSize) {
  struct Row {
    Type FieldType;
    std::uint8_t Size;
    const char* Reason;
  };
  for (const Row& row : {Row{Type::Long, 3, "field 1, of type I, has size 3"},
                         Row{Type::Logical, 2, "field 1, of type L, has size 2"},
                         Row{Type::Time, 8, "field 1, of type T, has size 8"},
                         Row{Type::TimeStamp, 4, "field 1, of type @, has size 4"},
                         Row{Type::AutoIncrement, 1, "field 1, of type +, has size 1"}}) {
    TableFileLayout layout;
    layout.Version = 12;
    layout.Fields = {LayoutField("Odd", row.FieldType, row.Size)};
    TableFile table;
    EXPECT_EQ(Read(TableFileBytes(layout), table),
              std::string("the header does not add up: ") + row.Reason);
  }
}

// An encrypted 4.x table keeps other data before its field numbers: they are
// not looked for, but its names must still be found.
TEST(ReadTableHeader, EncryptedTableIsReadWhereItsNamesAreFound) {
  TableFileLayout layout = Customers(12);
  layout.Encryption = 0x12345678;
  std::string bytes = TableFileBytes(layout);
  std::size_t numbers = bytes.find("Owes") + 5;
  bytes[numbers] = 'x';
  TableFile table;
  ASSERT_EQ(Read(bytes, table), "");
  EXPECT_TRUE(table.Encrypted);
  bytes.resize(0x800);
  std::fill(bytes.begin() + static_cast<long>(FieldNamesAt(layout)), bytes.end(), 'x');
  EXPECT_EQ(Read(bytes, table), "encrypted, and its field names cannot be found");
}

// Each header changed in one place, and what the reader says of it.
TEST(ReadTableHeader, SaysWhyAHeaderCannotBeRead) {
  const std::string good = TableFileBytes(Customers(12));
  const std::size_t names = FieldNamesAt(Customers(12));
  const struct {
    const char* What;
    std::string Bytes;
    std::string Reason;
  } cases[] = {
      {"empty file", "", "an empty file, not a table"},
      {"truncated in the common part", good.substr(0, 0x50),
       "not a table: 80 bytes are too short for a header"},
      {"truncated in the field names", good.substr(0, names + 3),
       "the header (2048 bytes) is larger than the file (" + std::to_string(names + 3) + " bytes)"},
      {"primary index", std::string(good).replace(4, 1, 1, '\1'),
       "a primary index (.PX), not a table"},
      {"secondary index", std::string(good).replace(4, 1, 1, '\5'),
       "a secondary index, not a table"},
      {"other file type", std::string(good).replace(4, 1, 1, '\x30'),
       "not a table: file type 48 is none of Paradox's"},
      {"unknown version", std::string(good).replace(0x39, 1, 1, '\x0d'),
       "not a table: version byte 13 is none of Paradox's"},
      {"header size 0", std::string(good).replace(2, 2, 2, '\0'),
       "the header does not add up: its size is 0"},
      {"header smaller than its fixed part", std::string(good).replace(2, 2, "\x40\0", 2),
       "the header does not add up: its size 64 is less than the 120 bytes before the fields"},
      {"header larger than the file", std::string(good).replace(2, 2, "\0\x10", 2),
       "the header (4096 bytes) is larger than the file (2048 bytes)"},
      {"no fields", std::string(good).replace(0x21, 2, 2, '\0'),
       "the header does not add up: 0 fields"},
      {"too many fields", std::string(good).replace(0x21, 2, "\0\1", 2),
       "the header does not add up: 256 fields"},
      {"more fields than the header holds", std::string(good).replace(0x21, 2, "\xff\0", 2),
       "the header does not add up: field 6 has the unknown type 0"},
      {"more key fields than fields", std::string(good).replace(0x23, 1, 1, '\6'),
       "the header does not add up: 6 key fields of 5"},
      {"keyed without key fields", std::string(good).replace(0x23, 1, 1, '\0'),
       "the header does not add up: a keyed table without key fields"},
      {"no block size", std::string(good).replace(5, 1, 1, '\0'),
       "the header does not add up: a data block of 0 KiB"},
      {"record size not the sum", std::string(good).replace(0, 1, 1, '\x33'),
       "the header does not add up: a record of 51 bytes for fields of 52"},
      {"an A field of length 0", std::string(good).replace(0x7b, 1, 1, '\0'),
       "the header does not add up: field 2, of type A, has size 0"},
      {"a date of 5 bytes", std::string(good).replace(0x7d, 1, 1, '\5'),
       "the header does not add up: field 3, of type D, has size 5"},
      {"unknown type", std::string(good).replace(0x78, 1, 1, '\x07'),
       "the header does not add up: field 1 has the unknown type 7"},
      {"names without end bytes", good.substr(0, names) + std::string(0x800 - names, 'x'),
       "the header does not add up: field name 1 has no end byte within it"},
  };
  for (const auto& row : cases) {
    TableFile table;
    EXPECT_EQ(ReadTableHeader(row.Bytes, table), row.Reason) << row.What;
    EXPECT_TRUE(table.Fields.empty()) << row.What;
  }
}

// A record must fit in a data block less its six-byte block header.
TEST(ReadTableHeader, RecordLargerThanABlockDoesNotAddUp) {
  TableFileLayout layout;
  layout.Version = 5;
  layout.BlockSize = 1;
  for (int i = 0; i < 3; ++i) {
    layout.Fields.push_back(LayoutField("F" + std::to_string(i), Type::Alpha, 255));
  }
  layout.Fields.push_back(LayoutField("Fill", Type::Alpha, 253));  // 1,018 bytes: a full block
  TableFile table;
  EXPECT_EQ(ReadTableHeader(TableFileBytes(layout), table), "");
  layout.Fields.push_back(LayoutField("Last", Type::Alpha, 1));
  EXPECT_EQ(ReadTableHeader(TableFileBytes(layout), table),
            "the header does not add up: a record of 1019 bytes in blocks of 1 KiB");
}

TEST(ReadTableFile, ReadsOnlyTheHeaderBlock) {
  MemoryFileSystem files;
  TableFileLayout layout = Customers(12);
  layout.RecordCount = 40;
  layout.DataBlocks = 3;
  files.Files["CUST.DB"] = TableFileBytes(layout);
  TableFile table;
  // In one read when the file gives it whole.
  ASSERT_EQ(ReadTableFile(files, "CUST.DB", table), "");
  EXPECT_EQ(table.RecordCount, 40u);
  ExpectFields(table, layout);
  EXPECT_EQ(files.Count[static_cast<int>(FileOp::Read)], 1);
  // In as many as it takes when the header comes in pieces, and no more.
  files.Count[static_cast<int>(FileOp::Read)] = 0;
  files.ReadChunk = 100;
  ASSERT_EQ(ReadTableFile(files, "CUST.DB", table), "");
  ExpectFields(table, layout);
  EXPECT_EQ(files.Count[static_cast<int>(FileOp::Read)], (0x800 + 99) / 100);
  EXPECT_FALSE(files.AnyOpen());
}

TEST(ReadTableFile, GivesTheSystemsReasonForAFileItCannotRead) {
  MemoryFileSystem files;
  files.Files["CUST.DB"] = TableFileBytes(Customers(12));
  TableFile table;
  EXPECT_EQ(ReadTableFile(files, "ORDERS.DB", table), ErrorReason(ENOENT));
  EXPECT_EQ(ReadTableFile(files, "", table), "no file name");
  files.FailKind = FileOp::Read;
  files.FailError = EIO;
  // The first read, and a later one of a header that comes in pieces.
  for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{100}}) {
    files.ReadChunk = chunk;
    files.FailAt = chunk == 100 ? 2 : 1;
    files.Count[static_cast<int>(FileOp::Read)] = 0;
    EXPECT_EQ(ReadTableFile(files, "CUST.DB", table), ErrorReason(EIO)) << chunk;
    EXPECT_TRUE(table.Fields.empty());
    EXPECT_FALSE(files.AnyOpen());
  }
}

}  // namespace
