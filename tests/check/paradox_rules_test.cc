// SPDX-License-Identifier: MIT
// The check of Paradox's rules on a store filled directly: the record size
// of every type, the keys as resolved, and a skipped table, which gets only
// the warnings about the text of its lines.
#include "check/paradox_rules.h"

#include <gtest/gtest.h>

#include "support/table_builder.h"

namespace {

TEST(FieldSize, IsWhatARecordOfTheTypeTakes) {
  const struct {
    char Type;
    const char* Length;
    std::size_t Size;
  } cases[] = {{'A', "1", 1},  {'A', "030", 30}, {'A', "255", 255}, {'D', "", 4},
               {'S', "", 2},   {'N', "", 8},     {'$', "", 8},      {'M', "240", 250},
               {'B', "1", 11}, {'F', "20", 30},  {'O', "5", 15},    {'G', "010", 20},
               {'I', "", 4},   {'+', "", 4},     {'L', "", 1},      {'T', "", 4},
               {'@', "", 8},   {'#', "0", 17},   {'#', "32", 17},   {'Y', "255", 255}};
  for (const auto& c : cases) {
    FieldDef field;
    field.TypeCode = std::string(1, c.Type);
    field.LengthCode = c.Length;
    EXPECT_EQ(FieldSize(field), c.Size) << c.Type << c.Length;
  }
  // A field without a type takes nothing, whatever letter its room held.
  FieldDef untyped;
  untyped.TypeCode = "A";
  untyped.TypeCode = "";
  untyped.LengthCode = "10";
  EXPECT_EQ(FieldSize(untyped), 0u);
}

// The digits are read as one word: what the room holds past a shorter code
// (here the digits of a longer one set before) is no part of it.
TEST(FieldLength, IsTheCodesDigitsAlone) {
  const struct {
    const char* Code;
    std::size_t Length;
  } cases[] = {{"", 0},    {"5", 5},     {"05", 5},    {"10", 10},   {"99", 99},
               {"005", 5}, {"100", 100}, {"199", 199}, {"240", 240}, {"255", 255}};
  for (const auto& c : cases) {
    FieldDef field;
    field.TypeCode = "A";
    field.LengthCode = "888";
    field.LengthCode = c.Code;
    EXPECT_EQ(FieldLength(field), c.Length) << c.Code;
  }
}

// The warnings of `table`, put in a list that holds two warnings of an
// earlier table: the list is emptied first, and the texts of the earlier
// ones, longer or shorter, are written over.
std::vector<Warning> Rules(const TableDef& table, std::int64_t endLine, bool complete) {
  WarningList warnings;
  AddWarning(warnings, WarningKind::Key, 1, {std::string(300, 'x')});
  AddWarning(warnings, WarningKind::Key, 1, {"short"});
  CheckParadoxRules(table, endLine, complete, warnings);
  const std::span<const Warning> list = warnings.View();
  return std::vector<Warning>(list.begin(), list.end());
}

TableDef KeyListTable() {
  TableDef table;
  FillTable(table, "CUST", {{"CUSTNO", 'N'}, {"NAME", 'A', "30"}, {"DATE", 'D'}},
            {"custno", "zip", "date"});
  table.NameLine = 1;
  table.IndexLines = {};
  for (std::size_t i = 0; i < 3; ++i) table.IndexLines[i] = 2;
  // As the keys are resolved: zip matches no field.
  table.KeyCount = 2;
  table.KeyFieldList[0] = 1;
  table.KeyFieldList[1] = 3;
  table.KeyLines[0] = 2;
  table.KeyLines[1] = 2;
  return table;
}

TEST(CheckParadoxRules, FindsTheKeyOnField3OfTheKeyListExample) {
  EXPECT_EQ(Rules(KeyListTable(), 7, true),
            (std::vector<Warning>{
                {2,
                 "Key DATE of table CUST: it is field 3, but a Paradox primary key is the "
                 "table's first fields in order, so this key must be field 2"}}));
}

TEST(CheckParadoxRules, GivesASkippedTableOnlyItsLinesDrops) {
  TableDef table = KeyListTable();
  LineDrops drops;
  drops.Line = 5;
  drops.Kind = DropLine::Field;
  drops.What = TabInLine;
  drops.Subject = "NAME";
  table.Drops.push_back(drops);
  const Warning tab{5,
                    "Field NAME of table CUST: a tab, which does not separate words as a "
                    "blank does"};
  EXPECT_EQ(Rules(table, 7, false), std::vector<Warning>{tab});
  // A complete table gets both, in the order of their lines.
  std::vector<Warning> all = Rules(table, 7, true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Line, 2);
  EXPECT_EQ(all[1], tab);
}

TEST(CheckParadoxRules, KeepsATableOfEveryRuleAtItsLimit) {
  TableDef table;
  std::vector<FieldLine> fields;
  std::vector<std::string> requests;
  // 16 keys of 1365 bytes in all, and a record of 4090.
  for (int i = 1; i <= 16; ++i) {
    fields.push_back({Numbered(std::string(23, 'f'), i), 'A', i == 16 ? "090" : "085"});
    requests.push_back(Numbered(std::string(23, 'F'), i));
  }
  fields.push_back({"n", 'N'});
  fields.push_back({"s", 'S'});
  for (int i = 1; i <= 10; ++i) fields.push_back({Numbered("a", i), 'A', "255"});
  fields.push_back({"last", 'A', "165"});
  FillTable(table, "ABCDEFGH", fields, requests);
  table.KeyCount = 16;
  for (std::uint8_t k = 0; k < 16; ++k) table.KeyFieldList[k] = static_cast<std::uint8_t>(k + 1);
  EXPECT_EQ(Rules(table, 20, true), std::vector<Warning>{});
}

// A table of `fields`, keyed on its first `keys`, at `level`.
TableDef LevelTable(std::uint8_t level, const std::string& name,
                    const std::vector<FieldLine>& fields, std::size_t keys) {
  TableDef table;
  std::vector<std::string> requests;
  for (std::size_t k = 0; k < keys; ++k) requests.push_back(fields[k].Name);
  FillTable(table, name, fields, requests);
  table.Level = level;
  table.NameLine = 1;
  for (std::size_t k = 0; k < keys; ++k) {
    table.IndexLines[k] = 2;
    table.KeyLines[k] = 2;
    table.KeyFieldList[k] = static_cast<std::uint8_t>(k + 1);
  }
  table.KeyCount = static_cast<std::uint8_t>(keys);
  return table;
}

// `count` fields f1, f2, ... of type `type` and length `length`.
std::vector<FieldLine> Many(int count, char type, const char* length) {
  std::vector<FieldLine> fields;
  for (int i = 1; i <= count; ++i) fields.push_back({Numbered("f", i), type, length});
  return fields;
}

// The record and the key fit a block of the level's largest size: 4 KiB up
// to the 4.x format (and without a level), 32 KiB in the 5.x and 7.x ones.
TEST(CheckParadoxRules, RecordAndKeyLimitsAreThoseOfTheTablesLevel) {
  const std::string four =
      "a Paradox record holds at most 4090 (a 4 KiB block less its 6-byte header)";
  const struct {
    std::uint8_t Level;
    std::vector<FieldLine> Fields;
    std::size_t Keys;
    std::vector<Warning> Expected;
  } cases[] = {
      {NoLevel, Many(16, 'A', "255"), 0, {}},
      {4, Many(17, 'A', "255"), 0, {{20, "Table T: the record is 4335 bytes, but " + four}}},
      {5, Many(17, 'A', "255"), 0, {}},
      // 128 fields of the largest BLOB leader: 128 * 250 bytes.
      {7, Many(128, 'M', "240"), 0, {}},
      // 128 fields of 255 bytes are less than a 32 KiB block holds.
      {5, Many(128, 'Y', "255"), 0, {}},
      {3,
       Many(6, 'A', "255"),
       6,
       {{2,
         "Key of table T: its fields take 1530 bytes, but a Paradox key takes at most 1365 "
         "(a third of a 4 KiB block)"}}},
      {5, Many(42, 'A', "255"), 42, {}},
      {7,
       Many(43, 'A', "255"),
       43,
       {{2,
         "Key of table T: its fields take 10965 bytes, but a Paradox key takes at most 10922 "
         "(a third of a 32 KiB block)"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level) + ", " + std::to_string(c.Fields.size()) +
                 " fields " + c.Fields[0].Type);
    TableDef table = LevelTable(c.Level, "T", c.Fields, c.Keys);
    std::vector<Warning> warnings = Rules(table, 20, true);
    // Only the size rules are looked at here; a key of over 16 fields is told as well.
    std::erase_if(warnings,
                  [](const Warning& w) { return w.Text.find("16 fields") != std::string::npos; });
    EXPECT_EQ(warnings, c.Expected);
  }
}

TEST(CheckParadoxRules, BlobFieldIsNoKeyField) {
  TableDef table = LevelTable(4, "T", {{"Id", 'N'}, {"Notes", 'M', "20"}, {"x", 'S'}}, 2);
  EXPECT_EQ(Rules(table, 20, true),
            (std::vector<Warning>{
                {2,
                 "Key Notes of table T: a field of type M (memo), but a BLOB field cannot be a "
                 "key field"}}));
}

// Below the 7.x format a table is named by a DOS file name; a 7.x table
// takes a longer one, but at no level the name of a device.
TEST(CheckParadoxRules, TableNameRulesFollowTheLevel) {
  const std::string nine =
      "Table AREACODES: the name is 9 characters, but a Paradox table is "
      "named by its file, at most 8 characters";
  const std::string device = ": the name is that of a DOS device, which cannot be a table file";
  const struct {
    std::uint8_t Level;
    const char* Name;
    std::vector<Warning> Expected;
  } cases[] = {
      {NoLevel, "AREACODES", {{1, nine}}},
      {5, "AREACODES", {{1, nine}}},
      {7, "AREACODES", {}},
      {7, "PRN", {{1, std::string("Table PRN") + device}}},
      {3, "aux", {{1, std::string("Table aux") + device}}},
      {NoLevel, "Com1", {{1, std::string("Table Com1") + device}}},
      {7, "LPT", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " at level " + std::to_string(c.Level));
    EXPECT_EQ(Rules(LevelTable(c.Level, c.Name, {{"a", 'N'}}, 0), 20, true), c.Expected);
  }
}

// The field names are compared by their last eight characters first, through
// a table of 256 places: names that share them, or whose places follow one
// another round the table's end, are still told apart letter by letter.
TEST(CheckParadoxRules, FieldNamesDifferIgnoringLetterCase) {
  auto same = [](const std::string& name, int field, const std::string& other) {
    return "Field " + name + " of table T: the same name as field " + std::to_string(field) + " (" +
           other + "), ignoring letter case, but Paradox needs field names that differ";
  };
  std::vector<std::string> sameTail;
  for (int i = 1; i <= 127; ++i) sameTail.push_back(Numbered("f", i) + "_ABCDEFGH");
  sameTail.push_back("F1_abcdefgh");
  const struct {
    std::vector<std::string> Names;
    std::vector<std::string> Expected;
  } cases[] = {
      {{"alpha_12345678", "beta__12345678"}, {}},
      {{"12345678", "x12345678"}, {}},
      {{"a@", "a`"}, {}},
      {{"CustomerNumber", "customerNUMBER"}, {same("customerNUMBER", 1, "CustomerNumber")}},
      {{"a", "A", "b", "a"}, {same("A", 1, "a"), same("a", 1, "a")}},
      {sameTail, {same("F1_abcdefgh", 1, "f1_ABCDEFGH")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Names.front() + ", " + std::to_string(c.Names.size()) + " names");
    std::vector<FieldLine> fields;
    for (const std::string& name : c.Names) fields.push_back({name, 'N'});
    // The store's field lines are not set here: the texts are compared.
    std::vector<std::string> texts;
    for (const Warning& w : Rules(LevelTable(7, "T", fields, 0), 20, true)) {
      texts.push_back(w.Text);
    }
    EXPECT_EQ(texts, c.Expected);
  }
}

}  // namespace
