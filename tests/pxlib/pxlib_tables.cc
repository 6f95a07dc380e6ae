// SPDX-License-Identifier: MIT
// Tables written by pxlib, a Paradox library written by others, read back by
// the tool's reader: the independent check of the reader on files it did
// not make. Built only where pxlib is installed, and never into the tool.
extern "C" {
#include <paradox.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/field_array_lines.h"
#include "support/process_run.h"
#include "support/run_directory.h"
#include "support/table_file_bytes.h"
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
  // The format written: pxlib writes 7.x tables, and 5.x ones when told to.
  int Version = 12;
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
    // pxlib takes a BCD field's bytes in the record as its length and writes
    // its digits after the point as the size byte.
    bool bcd = table.Fields[i].FieldType == Type::Bcd;
    fields[i].px_flen = bcd ? 17 : table.Fields[i].Size;
    fields[i].px_fdc = bcd ? table.Fields[i].Size : 0;
    record += bcd ? 17 : table.Fields[i].Size;
  }
  auto* owned = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * fields.size(), "t"));
  std::copy(fields.begin(), fields.end(), owned);
  int type = table.KeyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB;
  bool made = PX_create_file(doc, owned, static_cast<int>(fields.size()), path.c_str(), type) == 0;
  // The format of the header pxlib writes at the end: 70 is 7.x, 50 5.x. A
  // value set has it write the header again when the file is closed.
  if (made) {
    doc->px_head->px_fileversion = table.Version == 12 ? 70 : 50;
    made = PX_set_value(doc, "codepage", 850) == 0;
  }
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
    {"types a definition cannot write without a level",
     {CustNo,
      {"Paid", Type::Logical, 1},
      {"Count", Type::Long, 4},
      {"Stamp", Type::TimeStamp, 8},
      {"At", Type::Time, 4},
      {"Raw", Type::Bytes, 12},
      {"Notes", Type::Memo, 20}},
     1,
     3},
    {"every type of 7.x, names with blanks and quotes, keyed, filled",
     {{"Customer #", Type::AutoIncrement, 4},
      {"Long", Type::Long, 4},
      {"Say \"hi\"", Type::Alpha, 12},
      {"Notes", Type::Memo, 30},
      {"Bin", Type::Binary, 11},
      {"Fmt", Type::FormattedMemo, 250},
      {"Ole", Type::Ole, 20},
      {"Pic", Type::Graphic, 20},
      {"Paid", Type::Logical, 1},
      {"At", Type::Time, 4},
      {"Stamp", Type::TimeStamp, 8},
      {"Whole", Type::Bcd, 0},
      {"Cents", Type::Bcd, 2},
      {"Raw", Type::Bytes, 255},
      {"Since", Type::Date, 4},
      {"Owes", Type::Currency, 8},
      {"Visits", Type::Short, 2},
      {"Amount", Type::Number, 8}},
     2,
     5},
    {"every type of 5.x, unkeyed, empty",
     {{"Id", Type::AutoIncrement, 4},
      {"Notes", Type::Memo, 11},
      {"Digits", Type::Bcd, 32},
      {"Raw", Type::Bytes, 1},
      {"Due date", Type::Date, 4}},
     0,
     0,
     11},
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
    EXPECT_EQ(table.Version, written.Version);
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
    const FieldType& type = TypeOfCode(field.FieldType);
    std::string code(1, type.Letter);
    if (type.TakesLength) code += std::to_string(DefinitionLength(type, field.Size));
    fields.push_back(Declared(field.Name, code, static_cast<int>(i) < table.KeyFields));
  }
  return fields;
}

// pdxdecl --describe T.DB > t.pdf && pdxdecl -q --strict --tables DIR t.pdf
// t.ptd reports nothing, and the field arrays are the table's fields in order.
TEST(PxlibTables, DescribedTableRoundTrips) {
  PX_boot();
  for (const PxTable& written : Tables) {
    SCOPED_TRACE(written.What);
    RunDirectory dir;
    ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/Cust.DB", written));
    // Paradox opens a keyed table only with its primary index beside it.
    if (written.KeyFields > 0) dir.Write("Cust.PX", "");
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

// Described, a table of the later types names its format's level.
TEST(PxlibTables, TableOfLaterTypesIsDescribedAtItsLevel) {
  PX_boot();
  RunDirectory dir;
  ASSERT_TRUE(WriteWithPxlib(dir.Path() + "/OTHER.DB", Tables[4]));
  ProcessRun described = RunProcess(PDXDECL_BINARY, {"--describe", "OTHER.DB"}, dir.Path());
  EXPECT_EQ(described.Status, 0);
  EXPECT_EQ(described.Err, "");
  EXPECT_EQ(described.Out.substr(0, 9), "~LEVEL 7\n");
  EXPECT_NE(described.Out.find("\nPaid   L\nCount  I\nStamp  @\nAt     T\nRaw    Y 12\n"
                               "Notes  M 10\n~END\n"),
            std::string::npos)
      << described.Out;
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
  dir.Write("cust.px", "");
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
      "t.pdf:10: warning: Table OTHER: Other.DB is keyed, but its primary index OTHER.PX is not "
      "beside it, and Paradox does not open the table without it\n"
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

namespace {

// A field of a random definition: its name as stored, its type and the
// length its definition writes.
struct RandomField {
  std::string Name;
  const FieldType* Type = nullptr;
  std::size_t Length = 0;
};

std::string Upper(std::string text) {
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return text;
}

// A name of 1 to 25 characters, unique ignoring letter case: letters,
// digits, now and then a blank inside it, a quote, a leading * or a letter
// of a table's code page.
std::string RandomName(std::mt19937& random, std::set<std::string>& used) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#";
  for (;;) {
    std::size_t length = 1 + random() % 25;
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
      unsigned pick = random() % 24;
      bool inside = i > 0 && i + 1 < length;
      if (pick == 0 && inside && name.back() != ' ') {
        name += ' ';
      } else if (pick == 1) {
        name += '"';
      } else if (pick == 2 && i == 0) {
        name += '*';
      } else if (pick == 3) {
        name += '\xe9';
      } else {
        name += letters[random() % letters.size()];
      }
    }
    if (used.insert(Upper(name)).second) return name;
  }
}

// The name as a word of the definition: quoted where it must be, and now
// and then where it need not be.
std::string Word(const std::string& name, std::mt19937& random) {
  bool must = name.find_first_of(" \"") != std::string::npos || name[0] == '*';
  if (!must && random() % 4 != 0) return name;
  std::string word = "\"";
  for (char c : name) word += c == '"' ? std::string("\"\"") : std::string(1, c);
  return word + '"';
}

// A type of the level and a length for it.
void RandomType(std::mt19937& random, std::uint8_t level, RandomField& field) {
  std::vector<const FieldType*> types;
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    if (FieldTypes[i].Level <= level) types.push_back(&FieldTypes[i]);
  }
  field.Type = types[random() % types.size()];
  std::size_t range = field.Type->MaxLength - field.Type->MinLength + 1u;
  field.Length = field.Type->TakesLength ? field.Type->MinLength + random() % range : 0;
}

std::string FieldLine(const RandomField& field, std::mt19937& random) {
  std::string line = Word(field.Name, random) + ' ' + field.Type->Letter;
  if (field.Type->TakesLength) line += ' ' + std::to_string(field.Length);
  return line + '\n';
}

// The size byte a table file holds for the field.
std::uint8_t SizeByte(const RandomField& field) {
  const FieldType& type = *field.Type;
  if (!type.TakesLength) return type.Bytes;
  return static_cast<std::uint8_t>(type.LengthInRecord ? type.Bytes + field.Length : field.Length);
}

struct RandomTable {
  std::uint8_t Level = 0;
  std::vector<RandomField> Fields;
  std::size_t Keys = 0;
};

RandomTable MakeRandomTable(std::mt19937& random, std::uint8_t level) {
  RandomTable table;
  table.Level = level;
  std::set<std::string> used;
  std::size_t count = 1 + random() % 12;
  for (std::size_t i = 0; i < count; ++i) {
    RandomField field;
    field.Name = RandomName(random, used);
    RandomType(random, level, field);
    table.Fields.push_back(field);
  }
  // A key of up to three of the first fields, none of them a BLOB.
  while (table.Keys < std::min<std::size_t>(count, random() % 4) &&
         !table.Fields[table.Keys].Type->Blob) {
    ++table.Keys;
  }
  return table;
}

std::string DefinitionOf(const RandomTable& table, std::mt19937& random) {
  std::string text = "~LEVEL " + std::to_string(table.Level) + "\n~NAME T\n";
  if (table.Keys > 0) {
    text += "~INDEX";
    for (std::size_t k = 0; k < table.Keys; ++k) text += ' ' + Word(table.Fields[k].Name, random);
    text += '\n';
  }
  text += "~FIELDS\n";
  for (const RandomField& field : table.Fields) text += FieldLine(field, random);
  return text + "~END\n~EOF\n";
}

// The table file: pxlib writes the 5.x and 7.x formats, the byte builder
// the 3.x and 4.x ones.
bool WriteTable(const RunDirectory& dir, const RandomTable& table) {
  if (table.Level >= 5) {
    PxTable written{"random", {}, static_cast<int>(table.Keys), 2, table.Level == 7 ? 12 : 11};
    for (const RandomField& field : table.Fields) {
      written.Fields.push_back({field.Name, field.Type->Code, SizeByte(field)});
    }
    return WriteWithPxlib(dir.Path() + "/T.DB", written);
  }
  TableFileLayout layout;
  layout.Version = table.Level == 3 ? 4 : 7;
  layout.Keyed = table.Keys > 0;
  layout.KeyFieldCount = static_cast<std::uint16_t>(table.Keys);
  layout.BlockSize = 4;
  for (const RandomField& field : table.Fields) {
    layout.Fields.push_back(LayoutField(field.Name, field.Type->Code, SizeByte(field)));
  }
  dir.Write("T.DB", TableFileBytes(layout));
  return true;
}

ProcessRun Tool(const RunDirectory& dir, const std::vector<std::string>& args) {
  return RunProcess(PDXDECL_BINARY, args, dir.Path());
}

}  // namespace

// Random definitions at every level, each made into its table file: the
// comparison finds nothing, --describe gives a definition of the same
// declarations on which --check finds nothing, and one field changed is
// exactly one warning.
TEST(PxlibTables, RandomDefinitionsRoundTripAtEveryLevel) {
  PX_boot();
  std::mt19937 random(20270103);
  for (std::uint8_t level : {3, 4, 5, 7}) {
    for (int n = 0; n < 12; ++n) {
      RandomTable table = MakeRandomTable(random, level);
      std::string definition = DefinitionOf(table, random);
      SCOPED_TRACE(definition);
      RunDirectory dir;
      ASSERT_TRUE(WriteTable(dir, table));
      if (table.Keys > 0) dir.Write("T.PX", "");
      dir.Write("def.pdf", definition);
      ProcessRun compared = Tool(dir, {"-q", "--strict", "--tables", ".", "def.pdf", "def.ptd"});
      EXPECT_EQ(compared.Err, "");
      EXPECT_EQ(compared.Status, 0);

      ProcessRun described = Tool(dir, {"--describe", "T.DB"});
      EXPECT_EQ(described.Err, "");
      dir.Write("desc.pdf", described.Out);
      ProcessRun again = Tool(dir, {"-q", "--strict", "--tables", ".", "desc.pdf", "desc.ptd"});
      EXPECT_EQ(again.Err, "") << described.Out;
      EXPECT_EQ(dir.Read("desc.ptd"), dir.Read("def.ptd")) << described.Out;
      ProcessRun checked = Tool(dir, {"--check", "desc.pdf"});
      EXPECT_EQ(checked.Err, "") << described.Out;
      EXPECT_EQ(checked.Status, 0);

      // One field of another type, or of another length.
      RandomTable changed = table;
      RandomField& field = changed.Fields[random() % changed.Fields.size()];
      RandomField before = field;
      while (field.Type == before.Type && field.Length == before.Length) {
        RandomType(random, level, field);
      }
      dir.Write("changed.pdf", DefinitionOf(changed, random));
      ProcessRun one = Tool(dir, {"-q", "--strict", "--tables", ".", "changed.pdf", "c.ptd"});
      EXPECT_EQ(std::count(one.Err.begin(), one.Err.end(), '\n'), 1) << one.Err;
      EXPECT_NE(one.Err.find(": warning: Field "), std::string::npos) << one.Err;
      EXPECT_EQ(one.Status, 1);
    }
  }
  PX_shutdown();
}
