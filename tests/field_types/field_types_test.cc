// SPDX-License-Identifier: MIT
#include "field_types/field_types.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each type as the Paradox table file has it: its letter, its header code,
// the bytes a field of a given length takes, the format it first appears in.
struct TypeRow {
  char Letter;
  std::uint8_t Code;
  std::size_t Length;  // as a definition writes it (0 for none)
  std::size_t Record;  // the bytes in the record
  std::uint8_t Level;
};

constexpr TypeRow Rows[] = {
    {'A', 0x01, 30, 30, 3}, {'D', 0x02, 0, 4, 3},     {'S', 0x03, 0, 2, 3},
    {'$', 0x05, 0, 8, 3},   {'N', 0x06, 0, 8, 3},     {'M', 0x0C, 20, 30, 4},
    {'B', 0x0D, 1, 11, 4},  {'F', 0x0E, 240, 250, 4}, {'O', 0x0F, 5, 15, 4},
    {'G', 0x10, 10, 20, 4}, {'I', 0x04, 0, 4, 5},     {'L', 0x09, 0, 1, 5},
    {'T', 0x14, 0, 4, 5},   {'@', 0x15, 0, 8, 5},     {'+', 0x16, 0, 4, 5},
    {'#', 0x17, 2, 17, 5},  {'Y', 0x18, 255, 255, 5},
};

TEST(FieldTypes, EveryTypeHasItsLetterCodeSizeAndLevel) {
  ASSERT_EQ(std::size(Rows), FieldTypeCount);
  for (const TypeRow& row : Rows) {
    SCOPED_TRACE(std::string(1, row.Letter));
    const FieldType& type = TypeOfLetter(row.Letter);
    EXPECT_EQ(type.Letter, row.Letter);
    EXPECT_EQ(static_cast<std::uint8_t>(type.Code), row.Code);
    EXPECT_EQ(&TypeOfCode(type.Code), &type);
    EXPECT_EQ(RecordBytes(type, row.Length), row.Record);
    EXPECT_EQ(type.Level, row.Level);
    EXPECT_EQ(type.Definable, row.Level == 3);
    EXPECT_EQ(TypeLetter(type.Code), row.Letter);
  }
}

// The size byte of a table file's field array is the record's bytes, but a
// BCD field's is its digits: the field takes 17 bytes whatever they are.
TEST(FieldTypes, SizeByteGivesTheRecordBytes) {
  EXPECT_EQ(RecordBytesOfSizeByte(TypeOfLetter('#'), 0), 17u);
  EXPECT_EQ(RecordBytesOfSizeByte(TypeOfLetter('#'), 32), 17u);
  EXPECT_EQ(RecordBytesOfSizeByte(TypeOfLetter('M'), 30), 30u);
  EXPECT_EQ(RecordBytesOfSizeByte(TypeOfLetter('A'), 255), 255u);
  EXPECT_EQ(RecordBytesOfSizeByte(TypeOfLetter('D'), 4), 4u);
}

// The lengths a definition may give: A and Y 1 to 255, a BLOB's leader 1 to
// 240, a BCD field's digits 0 to 32; no other type takes one.
TEST(FieldTypes, LengthRangesOfTheTypesThatTakeOne) {
  std::string withLength;
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    const FieldType& type = FieldTypes[i];
    if (type.TakesLength) withLength += type.Letter;
  }
  EXPECT_EQ(withLength, "AMBFOG#Y");
  EXPECT_EQ(TypeOfLetter('A').MinLength, 1);
  EXPECT_EQ(TypeOfLetter('A').MaxLength, 255);
  EXPECT_EQ(TypeOfLetter('G').MaxLength, 240);
  EXPECT_EQ(TypeOfLetter('#').MinLength, 0);
  EXPECT_EQ(TypeOfLetter('#').MaxLength, 32);
  EXPECT_EQ(TypeOfLetter('Y').MaxLength, 255);
}

TEST(FieldTypes, LettersAndCodesOfNoTypeAreNone) {
  for (char letter : {'a', 'X', ' ', '\0', '*'}) {
    EXPECT_EQ(TypeOfLetter(letter).Letter, 0) << static_cast<int>(letter);
  }
  EXPECT_EQ(TypeOfCode(static_cast<TableFieldType>(0x07)).Letter, 0);
  EXPECT_EQ(TypeLetter(static_cast<TableFieldType>(0x07)), '?');
  EXPECT_EQ(TypeName(static_cast<TableFieldType>(0x00)), "unknown");
  EXPECT_EQ(TypeName(TableFieldType::TimeStamp), "time stamp");
}

TEST(FieldTypes, LettersNamesAndCodesAreEachOnce) {
  std::set<char> letters;
  std::set<std::string_view> names;
  std::set<TableFieldType> codes;
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    letters.insert(FieldTypes[i].Letter);
    names.insert(FieldTypes[i].Name);
    codes.insert(FieldTypes[i].Code);
  }
  EXPECT_EQ(letters.size(), FieldTypeCount);
  EXPECT_EQ(names.size(), FieldTypeCount);
  EXPECT_EQ(codes.size(), FieldTypeCount);
}

// The formats by their version bytes, and the largest record of each: a
// block of 4 KiB (32 KiB from 5.x on) less its 6-byte header.
TEST(TableLevels, VersionsBlocksAndRecords) {
  struct Row {
    std::uint8_t Version;
    std::uint8_t Level;
    std::size_t Record;
  };
  for (Row row : {Row{3, 3, 4090}, Row{4, 3, 4090}, Row{5, 4, 4090}, Row{9, 4, 4090},
                  Row{10, 5, 32762}, Row{11, 5, 32762}, Row{12, 7, 32762}}) {
    const TableLevel* format = LevelOfVersion(row.Version);
    ASSERT_NE(format, nullptr) << int{row.Version};
    EXPECT_EQ(format->Level, row.Level) << int{row.Version};
    EXPECT_EQ(MaxRecordSize(*format), row.Record) << int{row.Version};
  }
  EXPECT_EQ(LevelOfVersion(2), nullptr);
  EXPECT_EQ(LevelOfVersion(13), nullptr);
  for (std::uint8_t level : {0, 1, 2, 6, 8}) EXPECT_EQ(FindLevel(level), nullptr) << int{level};
}

}  // namespace
