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
  } cases[] = {{'A', "1", 1}, {'A', "030", 30}, {'A', "255", 255}, {'D', "", 4},
               {'S', "", 2},  {'N', "", 8},     {'$', "", 8}};
  for (const auto& c : cases) {
    FieldDef field;
    field.TypeCode = std::string(1, c.Type);
    field.LengthCode = c.Length;
    EXPECT_EQ(FieldSize(field), c.Size) << c.Type << c.Length;
  }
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
  EXPECT_EQ(CheckParadoxRules(KeyListTable(), 7, true),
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
  EXPECT_EQ(CheckParadoxRules(table, 7, false), std::vector<Warning>{tab});
  // A complete table gets both, in the order of their lines.
  std::vector<Warning> all = CheckParadoxRules(table, 7, true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Line, 2);
  EXPECT_EQ(all[1], tab);
}

TEST(CheckParadoxRules, KeepsATableOfEveryRuleAtItsLimit) {
  TableDef table;
  std::vector<FieldLine> fields;
  std::vector<std::string> requests;
  for (int i = 1; i <= 16; ++i) {
    fields.push_back({Numbered(std::string(23, 'f'), i), 'A', "255"});
    requests.push_back(Numbered(std::string(23, 'F'), i));
  }
  fields.push_back({"n", 'N'});
  fields.push_back({"s", 'S'});
  FillTable(table, "ABCDEFGH", fields, requests);
  table.KeyCount = 16;
  for (std::uint8_t k = 0; k < 16; ++k) table.KeyFieldList[k] = static_cast<std::uint8_t>(k + 1);
  EXPECT_EQ(CheckParadoxRules(table, 20, true), std::vector<Warning>{});
}

}  // namespace
