// SPDX-License-Identifier: MIT
#include "check/table_comparison.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "check/paradox_rules.h"
#include "support/table_builder.h"
#include "text/decimal_counter.h"

// A warning as a failed expectation shows it.
void PrintTo(const Warning& warning, std::ostream* out) {
  *out << warning.Line << ": " << warning.Text;
}

namespace {

using Type = TableFieldType;

// The definition's lines: NAME on 2, INDEX on 3, field i on 10 + i, END on 30.
constexpr std::int64_t NameLine = 2;
constexpr std::int64_t IndexLine = 3;
constexpr std::int64_t EndLine = 30;
constexpr std::int64_t FieldLine1 = 11;

// One comparison: a definition in Defined and Keys, a table file in OnDisk and FileKeys, and the
// warnings that must come out, in that order. Name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct Case {
  const char* Name;
  std::vector<FieldLine> Defined;
  // Field numbers count from 1, in key order. Each must name an entry of Defined, since the test
  // looks up Defined[key - 1].
  std::vector<std::uint8_t> Keys;  // the resolved key list
  std::vector<TableFileField> OnDisk;
  // A count, not a list: the file's key is its first FileKeys fields. With 2 over Customers the
  // warning speaks of fields 1, 2 (CustNo, Name); 0 makes the file unkeyed.
  std::uint16_t FileKeys;
  // Rows give the line and the text; the test fills in the Kind before it compares.
  std::vector<Warning> Expected;
};

TableFileField Disk(const std::string& name, Type type, std::uint8_t size = 0) {
  return TableFileField{name, type, size};
}

// The file most rows compare against. Its names are in mixed case while the definitions mostly
// write capitals, so a row with no name warning also shows that case is ignored. It has to stand
// above Cases, which copies it during static initialisation.
const std::vector<TableFileField> Customers = {
    Disk("CustNo", Type::Number, 8), Disk("Name", Type::Alpha, 30), Disk("Since", Type::Date, 4),
    Disk("Owes", Type::Currency, 8)};
// Agrees with Customers field by field, so the rows that use it can differ from the file in the
// key alone.
const std::vector<FieldLine> CustomerLines = {
    {"CUSTNO", 'N'}, {"NAME", 'A', "30"}, {"SINCE", 'D'}, {"OWES", '$'}};

// Rows that pair up show how a field is matched. FAX followed by SINCE is one the file lacks,
// because SINCE is found again further on; FAX as the last field, with no later match, is set
// against the file's third field and told as a different name and type. A file field missing
// between two is told at the line of the definition field that follows it: without NAME, SINCE is
// the second field, so the warning is on 11 + 1 = 12, and the shifted SINCE and OWES give no
// warnings of their own.
const Case Cases[] = {
    {"SameTableNamesInOtherCaseLengthWithZeros",
     {{"custno", 'N'}, {"Name", 'A', "030"}, {"SINCE", 'D'}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {}},
    {"FileFieldMissingAfterTheLast",
     {{"CUSTNO", 'N'}, {"NAME", 'A', "30"}, {"SINCE", 'D'}},
     {1},
     Customers,
     1,
     {{EndLine,
       "Table CUST: CUST.DB\'s field 4 'Owes' of type $ (money) is missing after the last field"}}},
    {"FileFieldMissingBetweenTwo",
     {{"CUSTNO", 'N'}, {"SINCE", 'D'}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {{FieldLine1 + 1,
       "Table CUST: CUST.DB\'s field 2 'Name' of type A 30 is missing before field SINCE"}}},
    {"FieldTheFileLacks",
     {{"CUSTNO", 'N'}, {"NAME", 'A', "30"}, {"FAX", 'A', "20"}, {"SINCE", 'D'}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {{FieldLine1 + 2, "Field FAX of table CUST: not in CUST.DB"}}},
    {"NameThatDiffersAtItsPlace",
     {{"CUSTNO", 'N'}, {"CUSTNAME", 'A', "40"}, {"SINCE", 'D'}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {{FieldLine1 + 1, "Field CUSTNAME of table CUST: named 'Name' in CUST.DB"},
      {FieldLine1 + 1, "Field CUSTNAME of table CUST: A 40 here and A 30 in CUST.DB"}}},
    {"TypeAndLengthThatDiffer",
     {{"CUSTNO", 'S'}, {"NAME", 'A', "25"}, {"SINCE", 'D'}, {"OWES", 'N'}},
     {1},
     Customers,
     1,
     {{FieldLine1, "Field CUSTNO of table CUST: S (short number) here and N (number) in CUST.DB"},
      {FieldLine1 + 1, "Field NAME of table CUST: A 25 here and A 30 in CUST.DB"},
      {FieldLine1 + 3, "Field OWES of table CUST: N (number) here and $ (money) in CUST.DB"}}},
    {"AlphanumericFieldThatIsADate",
     {{"CUSTNO", 'N'}, {"NAME", 'A', "30"}, {"SINCE", 'A', "8"}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {{FieldLine1 + 2, "Field SINCE of table CUST: A 8 here and D (date) in CUST.DB"}}},
    {"TypesNoDefinitionCanWrite",
     {{"CUSTNO", 'N'}, {"PAID", 'S'}},
     {1},
     {Disk("CustNo", Type::Number, 8), Disk("Paid", Type::Logical, 1),
      Disk("Notes", Type::Memo, 20)},
     1,
     {{FieldLine1 + 1,
       "Field PAID of table CUST: of type L (logical) in CUST.DB, which a definition cannot write"},
      {EndLine,
       "Table CUST: CUST.DB\'s field 3 'Notes' of type M (memo) is missing after the last field, "
       "and a "
       "definition cannot write its type"}}},
    {"FieldAtAnotherPlace",
     {{"CUSTNO", 'N'}, {"SINCE", 'D'}, {"NAME", 'A', "30"}, {"OWES", '$'}},
     {1},
     Customers,
     1,
     {{FieldLine1 + 1, "Field SINCE of table CUST: field 3 in CUST.DB and field 2 here"}}},
    {"KeyOnFields1And3OfAFileKeyedOn2",
     CustomerLines,
     {1, 3},
     Customers,
     2,
     {{IndexLine,
       "Key of table CUST: fields 1, 3 (CUSTNO, SINCE) here and fields 1, 2 (CustNo, Name) in "
       "CUST.DB"}}},
    {"KeyLongerThanTheFiles",
     CustomerLines,
     {1, 2},
     Customers,
     1,
     {{IndexLine,
       "Key of table CUST: fields 1, 2 (CUSTNO, NAME) here and field 1 (CustNo) in CUST.DB"}}},
    {"KeyOnAFileWithoutOne",
     CustomerLines,
     {1},
     Customers,
     0,
     {{IndexLine, "Key of table CUST: field 1 (CUSTNO) here and none in CUST.DB"}}},
    {"NoKeyOnAKeyedFileAtTheNameLine",
     CustomerLines,
     {},
     Customers,
     1,
     {{NameLine, "Key of table CUST: none here and field 1 (CustNo) in CUST.DB"}}},
    {"SeveralInTheOrderOfTheirLines",
     {{"CUSTNO", 'N'}, {"NAME", 'A', "31"}, {"FAX", 'A', "20"}},
     {2},
     Customers,
     1,
     {{IndexLine, "Key of table CUST: field 2 (NAME) here and field 1 (CustNo) in CUST.DB"},
      {FieldLine1 + 1, "Field NAME of table CUST: A 31 here and A 30 in CUST.DB"},
      {FieldLine1 + 2, "Field FAX of table CUST: named 'Since' in CUST.DB"},
      {FieldLine1 + 2, "Field FAX of table CUST: A 20 here and D (date) in CUST.DB"},
      {EndLine,
       "Table CUST: CUST.DB\'s field 4 'Owes' of type $ (money) is missing after the last field"}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

// Holds no state; it gives the parameterised tests their suite. They are registered as
// Cases/TableComparison, apart from the plain TEST below that uses the same suite name.
class TableComparison : public testing::TestWithParam<Case> {};

// Builds the definition as if it had been read and its key resolved, builds the file's description
// in memory, and compares the full list of warnings. No table file is opened.
TEST_P(TableComparison, TellsEachDifferenceAtItsLine) {
  const Case& c = GetParam();
  auto table = std::make_unique<TableDef>();
  std::vector<std::string> requests;
  // The key is requested by name, as INDEX lines would: keys 1, 3 over CustomerLines become
  // CUSTNO, SINCE. A key of 0 would wrap round and index far outside Defined.
  for (std::uint8_t key : c.Keys) requests.push_back(c.Defined[key - 1u].Name);
  FillTable(*table, "CUST", c.Defined, requests);
  table->NameLine = NameLine;
  // Puts the resolved numbers beside the requested names, each request on the same line. With an
  // empty key list nothing is set here, and a key warning is then expected at NameLine instead of
  // IndexLine.
  for (std::size_t i = 0; i < c.Keys.size(); ++i) {
    table->IndexLines[i] = IndexLine;
    table->KeyFieldList[i] = c.Keys[i];
  }
  // Has to agree with the number of entries filled in above.
  table->KeyCount = static_cast<std::uint8_t>(c.Keys.size());
  // The fields stand on the lines from FieldLine1 on, noted as the reader
  // notes them: as the places of the line count.
  DecimalCounter line;
  // Eleven steps bring a counter that starts at zero to 11, the first field's line.
  for (std::int64_t n = 0; n < FieldLine1; ++n) line.Increment();
  for (std::size_t i = 0; i < c.Defined.size(); ++i, line.Increment()) {
    table->FieldLines[i] = line.LastPlaces();
  }
  TableFile file;
  // Both members describe the key and have to agree: a count of 0 goes with an unkeyed file.
  file.Keyed = c.FileKeys > 0;
  file.KeyFieldCount = c.FileKeys;
  file.Fields = c.OnDisk;
  // The end line is passed separately; warnings about file fields missing after the last defined
  // one are placed there.
  std::vector<Warning> warnings = CompareWithTableFile(*table, EndLine, file, "CUST.DB");
  // A copy, because the test parameter is const and the kind still has to be set.
  std::vector<Warning> expected = c.Expected;
  for (Warning& warning : expected) warning.Kind = WarningKind::TableFile;
  // Compares order as well as content, so warnings must come sorted by line, and for one field the
  // name before the type.
  EXPECT_EQ(warnings, expected);
}

// The definition `fields` at `level`, named CUST, unkeyed, on lines from
// FieldLine1 on, against an unkeyed file of version byte `version`.
std::vector<Warning> CompareAtLevel(std::uint8_t level, const std::vector<FieldLine>& fields,
                                    std::uint8_t version,
                                    const std::vector<TableFileField>& onDisk) {
  // Sets no key on either side, so the differences found come from the fields and the format.
  auto table = std::make_unique<TableDef>();
  FillTable(*table, "CUST", fields);
  table->Level = level;
  table->NameLine = NameLine;
  DecimalCounter line;
  for (std::int64_t n = 0; n < FieldLine1; ++n) line.Increment();
  for (std::size_t i = 0; i < fields.size(); ++i, line.Increment()) {
    table->FieldLines[i] = line.LastPlaces();
  }
  TableFile file;
  file.Version = version;
  file.Fields = onDisk;
  // Every difference is a warning of the table file's kind, checked here;
  // the callers compare the lines and the texts.
  std::vector<Warning> warnings = CompareWithTableFile(*table, EndLine, file, "CUST.DB");
  // By reference, since the kind is put back to a default Warning's. The callers' lists leave the
  // kind out, and equality would otherwise fail on it.
  for (Warning& warning : warnings) {
    EXPECT_EQ(warning.Kind, WarningKind::TableFile) << warning.Text;
    warning.Kind = Warning().Kind;
  }
  return warnings;
}

// Under a level every type of that level is compared with its length (a
// BLOB's leader, a BCD field's digits), a type of a later level is one the
// definition cannot write, and a file of an older format is told.
TEST(TableComparison, ComparesEveryTypeOfTheLevel) {
  // The sizes are those stored in the file. A memo's stored 30 equals a definition's M 20, as the
  // stored size is 10 more than the leader length; the BCD field's 2 is its number of digits.
  const std::vector<TableFileField> disk = {
      Disk("Id", Type::AutoIncrement, 4), Disk("Notes", Type::Memo, 30), Disk("Paid", Type::Bcd, 2),
      Disk("Raw", Type::Bytes, 16), Disk("At", Type::Time, 4)};
  EXPECT_EQ(
      CompareAtLevel(
          5,
          {{"Id", '+'}, {"Notes", 'M', "20"}, {"Paid", '#', "2"}, {"Raw", 'Y', "16"}, {"At", 'T'}},
          12, disk),
      std::vector<Warning>{});
  // The same file against other types and lengths. M 30 is told as differing from M 20, not from
  // the stored 30, and a BCD length of 0 is still compared.
  EXPECT_EQ(
      CompareAtLevel(
          7,
          {{"Id", 'I'}, {"Notes", 'M', "30"}, {"Paid", '#', "0"}, {"Raw", 'Y', "16"}, {"At", 'T'}},
          12, disk),
      (std::vector<Warning>{
          {FieldLine1,
           "Field Id of table CUST: I (long integer) here and + (auto-increment) "
           "in CUST.DB"},
          {FieldLine1 + 1, "Field Notes of table CUST: M 30 here and M 20 in CUST.DB"},
          {FieldLine1 + 2, "Field Paid of table CUST: # 0 here and # 2 in CUST.DB"}}));
  // At level 4 the fields of types + and # are told by the level they need, not as a mismatch with
  // N. Notes agrees and gives no warning.
  EXPECT_EQ(
      CompareAtLevel(4, {{"Id", 'N'}, {"Notes", 'M', "20"}, {"Paid", 'N'}}, 10,
                     {Disk("Id", Type::AutoIncrement, 4), Disk("Notes", Type::Memo, 30),
                      Disk("Paid", Type::Bcd, 2), Disk("At", Type::Time, 4)}),
      (std::vector<Warning>{
          {FieldLine1,
           "Field Id of table CUST: of type + (auto-increment) in CUST.DB, which "
           "needs LEVEL 5"},
          {FieldLine1 + 2, "Field Paid of table CUST: of type # 2 in CUST.DB, which needs LEVEL 5"},
          {EndLine,
           "Table CUST: CUST.DB's field 4 'At' of type T (time) is missing after "
           "the last field, and its type needs LEVEL 5"}}));
  // The one field agrees, so the older format is the sole warning, and it belongs to the table,
  // hence the NameLine.
  EXPECT_EQ(
      CompareAtLevel(5, {{"Id", 'N'}}, 9, {Disk("Id", Type::Number, 8)}),
      (std::vector<Warning>{{NameLine,
                             "Table CUST: CUST.DB is a Paradox 4.x table, of a format older than "
                             "the LEVEL 5 the definition names"}}));
  // A file of a later format than the level is no fault, nor one without a level.
  EXPECT_EQ(CompareAtLevel(3, {{"Id", 'N'}}, 12, {Disk("Id", Type::Number, 8)}),
            std::vector<Warning>{});
  EXPECT_EQ(CompareAtLevel(NoLevel, {{"Id", 'N'}}, 3, {Disk("Id", Type::Number, 8)}),
            std::vector<Warning>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, TableComparison, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& test) {
                           // Names each test after its row instead of its index, so a row can be
                           // picked with a filter and keeps its name when others are inserted.
                           return std::string(test.param.Name);
                         });

}  // namespace
