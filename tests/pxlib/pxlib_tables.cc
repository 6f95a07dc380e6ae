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

// pdxdecl --describe T.DB > t.pdf && pdxdecl -q --strict t.pdf t.ptd reports
// nothing, and the field arrays are the table's fields in order.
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
    ProcessRun run = RunProcess(PDXDECL_BINARY, {"-q", "--strict", "t.pdf", "t.ptd"}, dir.Path());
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

}  // namespace
