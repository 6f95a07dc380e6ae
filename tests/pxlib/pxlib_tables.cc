// SPDX-License-Identifier: MIT
// Tables written by pxlib, a Paradox library written by others, read back by
// the tool's reader: the independent check of the reader on files it did
// not make. Built only where pxlib is installed, and never into the tool.
extern "C" {
#include <paradox.h>
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/field_array_lines.h"
#include "support/process_run.h"
#include "support/run_directory.h"
#include "system/file_system.h"
#include "table_file/table_file.h"

namespace {

using Type = TableFieldType;

struct PxField {
  std::string Name;
  Type FieldType;
  int Size;
};

struct PxTable {
  const char* What;
  std::vector<PxField> Fields;
  int KeyFields = 0;
  int Records = 0;
};

void Quiet(pxdoc_t*, int, const char*, void*) {}

// Writes the table with pxlib: its fields, its key, its records (blank values
// but the first field's record number where it is a number).
bool WriteWithPxlib(const std::string& path, const PxTable& table) {
  pxdoc_t* doc = PX_new2(Quiet, nullptr, nullptr, nullptr);
  if (doc == nullptr) return false;
  std::vector<pxfield_t> fields(table.Fields.size());
  std::vector<std::string> names;
  names.reserve(table.Fields.size());
  int record = 0;
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    names.push_back(table.Fields[i].Name);
    // pxlib frees the field array and its names with PX_delete.
    fields[i].px_fname = static_cast<char*>(doc->malloc(doc, names[i].size() + 1, "test"));
    names[i].copy(fields[i].px_fname, names[i].size());
    fields[i].px_fname[names[i].size()] = '\0';
    fields[i].px_ftype = static_cast<char>(table.Fields[i].FieldType);
    fields[i].px_flen = table.Fields[i].Size;
    fields[i].px_fdc = 0;
    record += table.Fields[i].FieldType == Type::Bcd ? 17 : table.Fields[i].Size;
  }
  auto* owned = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * fields.size(), "t"));
  std::copy(fields.begin(), fields.end(), owned);
  int type = table.KeyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB;
  bool made = PX_create_file(doc, owned, static_cast<int>(fields.size()), path.c_str(), type) == 0;
  if (made && table.KeyFields > 0) {
    made = PX_set_value(doc, "numprimkeys", static_cast<float>(table.KeyFields)) == 0;
  }
  std::vector<char> data(static_cast<std::size_t>(record));
  for (int r = 0; made && r < table.Records; ++r) {
    std::fill(data.begin(), data.end(), '\0');
    if (table.Fields[0].FieldType == Type::Number) PX_put_data_double(doc, data.data(), 8, r + 1);
    made = PX_put_record(doc, data.data()) >= 0;
  }
  PX_close(doc);
  PX_delete(doc);
  return made;
}

const PxField CustNo{"CustNo", Type::Number, 8};

// Every type a definition knows, A with several lengths, keyed and unkeyed,
// empty and filled; then the types a definition cannot write.
const PxTable Tables[] = {
    {"every definition type, keyed, filled",
     {CustNo,
      {"Name", Type::Alpha, 30},
      {"Since", Type::Date, 4},
      {"Visits", Type::Short, 2},
      {"Owes", Type::Currency, 8}},
     1,
     25},
    {"every definition type, unkeyed, empty",
     {CustNo,
      {"Name", Type::Alpha, 30},
      {"Since", Type::Date, 4},
      {"Visits", Type::Short, 2},
      {"Owes", Type::Currency, 8}}},
    {"A lengths 1 and 255, two key fields, empty",
     {{"Code", Type::Alpha, 1}, {"Text", Type::Alpha, 255}, {"Count", Type::Short, 2}},
     2},
    {"unkeyed, filled over several blocks",
     {CustNo, {"Street", Type::Alpha, 40}, {"Town", Type::Alpha, 25}},
     0,
     300},
    {"types a definition cannot write",
     {CustNo,
      {"Paid", Type::Logical, 1},
      {"Count", Type::Long, 4},
      {"Stamp", Type::TimeStamp, 8},
      {"At", Type::Time, 4},
      {"Raw", Type::Bytes, 12},
      {"Notes", Type::Memo, 20}},
     1,
     3},
};

TEST(PxlibTables, ReaderReadsWhatPxlibWrote) {
  PX_boot();
  RunDirectory dir;
  for (const PxTable& written : Tables) {
    SCOPED_TRACE(written.What);
    std::string path = dir.Path() + "/T.DB";
    ASSERT_TRUE(WriteWithPxlib(path, written));
    TableFile table;
    ASSERT_EQ(ReadTableFile(PlatformFileSystem(), path, table), "");
    EXPECT_EQ(table.Version, 12);  // pxlib writes 7.x tables
    EXPECT_EQ(table.Keyed, written.KeyFields > 0);
    EXPECT_EQ(table.KeyFieldCount, written.KeyFields);
    EXPECT_EQ(table.RecordCount, static_cast<std::uint32_t>(written.Records));
    ASSERT_EQ(table.Fields.size(), written.Fields.size());
    for (std::size_t i = 0; i < written.Fields.size(); ++i) {
      EXPECT_EQ(table.Fields[i].Name, written.Fields[i].Name) << "field " << i + 1;
      EXPECT_EQ(table.Fields[i].Type, written.Fields[i].FieldType) << "field " << i + 1;
      EXPECT_EQ(table.Fields[i].Size, written.Fields[i].Size) << "field " << i + 1;
    }
  }
  PX_shutdown();
}

std::vector<DeclaredField> Expected(const PxTable& table) {
  std::vector<DeclaredField> fields;
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const PxField& field = table.Fields[i];
    std::string type(1, TypeLetter(field.FieldType));
    if (field.FieldType == Type::Alpha) type += std::to_string(field.Size);
    fields.push_back(Declared(field.Name, type, static_cast<int>(i) < table.KeyFields));
  }
  return fields;
}

// pdxdecl --describe T.DB > t.pdf && pdxdecl -q --strict --tables DIR t.pdf
// t.ptd reports nothing, and the field arrays are the table's fields in order.
TEST(PxlibTables, DescribedTableRoundTrips) {
  PX_boot();
  for (const PxTable& written : Tables) {
    if (std::string(written.What) == "types a definition cannot write") continue;
    SCOPED_TRACE(written.What);
    RunDirectory dir;
    ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/Cust.DB", written));
    ProcessRun described = RunProcess(PDXDECL_BINARY, {"--describe", "Cust.DB"}, dir.Path());
    EXPECT_EQ(described.Status, 0);
    EXPECT_EQ(described.Err, "");
    dir.Write("t.pdf", described.Out);
    ProcessRun run = RunProcess(
        PDXDECL_BINARY, {"-q", "--strict", "--tables", dir.Path(), "t.pdf", "t.ptd"}, dir.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(DeclaredFields(dir.Read("t.ptd")), Expected(written));
  }
  PX_shutdown();
}

TEST(PxlibTables, TableOfOtherTypesIsLeftOutWithEachField) {
  PX_boot();
  RunDirectory dir;
  ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/OTHER.DB", Tables[4]));
  ProcessRun described = RunProcess(PDXDECL_BINARY, {"--describe", "OTHER.DB"}, dir.Path());
  EXPECT_EQ(described.Status, 1);
  EXPECT_EQ(described.Out, "~EOF\n");
  const char* lost[] = {
      "field 2 'Paid': type L (logical)",     "field 3 'Count': type I (long integer)",
      "field 4 'Stamp': type @ (time stamp)", "field 5 'At': type T (time)",
      "field 6 'Raw': type Y (bytes)",        "field 7 'Notes': type M (memo)"};
  for (const char* field : lost) {
    EXPECT_NE(described.Err.find(std::string("pdxdecl: OTHER.DB: left out: ") + field +
                                 ", which a definition cannot write\n"),
              std::string::npos)
        << field << " in " << described.Err;
  }
  PX_shutdown();
}

// A definition changed from the one --describe gave, compared with the
// tables pxlib wrote: each kind of difference is told at its line, and a
// table without a file or with one that is no table.
TEST(PxlibTables, ChangedDefinitionReportsEachDifference) {
  PX_boot();
  RunDirectory dir;
  // Found ignoring letter case: the definition says CUST and OTHER.
  ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/cust.db", Tables[0]));
  ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/Other.DB", Tables[4]));
  dir.Write("BAD.DB", "not a table at all, and too short for a header");
  dir.Write("t.pdf",
            "~NAME CUST\n"                      // 1
            "~INDEX CustNo Since\n"             // 2: the key is CustNo alone
            "~FIELDS\n"                         // 3
            "CustNo N\n"                        // 4
            "Name   A 25\n"                     // 5: A 30 in the file
            "Since  S\n"                        // 6: a date in the file
            "Fax    A 20\n"                     // 7: Visits S in the file
            "Due    $\n"                        // 8: Owes in the file
            "~END\n"                            // 9
            "~NAME OTHER\n"                     // 10
            "~FIELDS\n"                         // 11
            "CustNo N\n"                        // 12
            "Paid   S\n"                        // 13: logical in the file
            "~END\n"                            // 14: Count to Notes missing; no key
            "~NAME BAD\n~FIELDS\nx N\n~END\n"   // 15
            "~NAME NONE\n~FIELDS\nx N\n~END\n"  // 19
            "~EOF\n");
  ProcessRun run = RunProcess(
      PDXDECL_BINARY, {"-q", "--strict", "--tables", dir.Path(), "t.pdf", "t.ptd"}, dir.Path());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "");
  std::string cannot = ", and a definition cannot write its type\n";
  EXPECT_EQ(
      run.Err,
      "t.pdf:2: warning: Key of table CUST: fields 1, 3 (CustNo, Since) here and field 1 "
      "(CustNo) in cust.db\n"
      "t.pdf:5: warning: Field Name of table CUST: A 25 here and A 30 in cust.db\n"
      "t.pdf:6: warning: Field Since of table CUST: S (short number) here and D (date) in cust.db\n"
      "t.pdf:7: warning: Field Fax of table CUST: named 'Visits' in cust.db\n"
      "t.pdf:7: warning: Field Fax of table CUST: A 20 here and S (short number) in cust.db\n"
      "t.pdf:8: warning: Field Due of table CUST: named 'Owes' in cust.db\n"
      "t.pdf:10: warning: Key of table OTHER: none here and field 1 (CustNo) in "
      "Other.DB\n"
      "t.pdf:13: warning: Field Paid of table OTHER: of type L (logical) in Other.DB, which a "
      "definition cannot write\n"
      "t.pdf:14: warning: Table OTHER: Other.DB's field 3 'Count' of type I (long integer) is "
      "missing "
      "after the last field" +
          cannot +
          "t.pdf:14: warning: Table OTHER: Other.DB's field 4 'Stamp' of type @ (time stamp) is "
          "missing "
          "after the last field" +
          cannot +
          "t.pdf:14: warning: Table OTHER: Other.DB's field 5 'At' of type T (time) is missing "
          "after the "
          "last field" +
          cannot +
          "t.pdf:14: warning: Table OTHER: Other.DB's field 6 'Raw' of type Y (bytes) is missing "
          "after "
          "the last field" +
          cannot +
          "t.pdf:14: warning: Table OTHER: Other.DB's field 7 'Notes' of type M (memo) is missing "
          "after "
          "the last field" +
          cannot + "t.pdf:15: warning: Table BAD: the table file '" + dir.Path() +
          "/BAD.DB' cannot be read: not a table: 46 bytes are too short for a header\n"
          "t.pdf:19: warning: Table NONE: there is no table file '" +
          dir.Path() + "/NONE.DB'\n");
  // The declarations are those of a run without --tables.
  ProcessRun plain = RunProcess(PDXDECL_BINARY, {"-q", "t.pdf", "u.ptd"}, dir.Path());
  EXPECT_EQ(plain.Status, 0);
  EXPECT_EQ(dir.Read("t.ptd"), dir.Read("u.ptd"));
  PX_shutdown();
}

}  // namespace
