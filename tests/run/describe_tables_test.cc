// SPDX-License-Identifier: MIT
#include "run/describe_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/field_array_lines.h"
#include "support/memory_file_system.h"
#include "support/table_file_bytes.h"
#include "support/tool_run.h"

namespace {

using Type = TableFieldType;

// Checks DescribeTables, which turns Paradox table files into a definition text, an error text and
// a status. A test builds a TableFileLayout, often starting from Customers, turns it into file
// bytes with TableFileBytes, stores these in a MemoryFileSystem under a path and compares what
// DescribeTables returns for that path. Customers gives five fields, the first `keys` of which
// form the key, so `keys` must not exceed five. One test goes the whole way round: it runs the
// tool on the definition and compares the declared fields with those of the layout. Each test has
// its own file system, so their order does not matter.
TableFileLayout Customers(std::uint8_t version, std::uint16_t keys) {
  TableFileLayout layout;
  layout.Version = version;
  layout.Keyed = keys > 0;
  layout.KeyFieldCount = keys;
  // Of these five types only Alpha has its size written in a definition, as in "Name   A 30"; the
  // others are written as a letter alone.
  layout.Fields = {LayoutField("CustNo", Type::Number, 8), LayoutField("Name", Type::Alpha, 30),
                   LayoutField("Since", Type::Date, 4), LayoutField("Visits", Type::Short, 2),
                   LayoutField("Owes", Type::Currency, 8)};
  return layout;
}

// The LEVEL of each table's own format before the first table and wherever
// it changes; the comment line says what the file is like.
TEST(DescribeTables, WritesATableAsADefinition) {
  MemoryFileSystem files;
  // Version bytes 5 and 9 are both described as Paradox 4.x, so CUST and MORE share the one ~LEVEL
  // 4 line. The version 3 table after them brings the ~LEVEL 3 line. With two key fields, the
  // first two names go on the ~INDEX line.
  TableFileLayout layout = Customers(5, 2);
  layout.RecordCount = 1;
  layout.DataBlocks = 1;
  files.Files["data/CUST.DB"] = TableFileBytes(layout);
  files.Files["data/MORE.DB"] = TableFileBytes(Customers(9, 0));
  TableFileLayout old = Customers(3, 0);
  // This value turns the end of the comment line into "encrypted". A 3.0 table's comment also has
  // no sort order or code page.
  old.Encryption = 0x1234;
  old.Fields.resize(1);
  files.Files["OLD.DB"] = TableFileBytes(old);
  DescribedTables described = DescribeTables(files, {"data/CUST.DB", "data/MORE.DB", "OLD.DB"});
  EXPECT_EQ(
      described.Definition,
      "~LEVEL 4\n"
      "* data/CUST.DB: a Paradox 4.x table, keyed, 1 record, blocks of 2 KiB, sort order "
      "ascii, code page 437, not encrypted\n"
      "~NAME CUST\n"
      "~INDEX CustNo Name\n"
      "~FIELDS\n"
      "CustNo N\n"
      "Name   A 30\n"
      "Since  D\n"
      "Visits S\n"
      "Owes   $\n"
      "~END\n"
      "\n"
      "* data/MORE.DB: a Paradox 4.x table, not keyed, 0 records, blocks of 2 KiB, sort order "
      "ascii, code page 437, not encrypted\n"
      "~NAME MORE\n"
      "~FIELDS\n"
      "CustNo N\n"
      "Name   A 30\n"
      "Since  D\n"
      "Visits S\n"
      "Owes   $\n"
      "~END\n"
      "\n"
      "~LEVEL 3\n"
      "* OLD.DB: a Paradox 3.0 table, not keyed, 0 records, blocks of 2 KiB, encrypted\n"
      "~NAME OLD\n"
      "~FIELDS\n"
      "CustNo N\n"
      "~END\n"
      "\n"
      "~EOF\n");
  EXPECT_EQ(described.Errors, "");
  EXPECT_EQ(described.Status, 0);
}

// Every type with the length a definition writes (a BLOB's leader, a BCD
// field's digits), and names that need quotes in them.
TEST(DescribeTables, WritesEveryTypeAndQuotesNamesThatNeedIt) {
  TableFileLayout layout;
  layout.Version = 10;
  layout.Keyed = true;
  layout.KeyFieldCount = 2;
  layout.BlockSize = 4;
  layout.SortOrder = "intl";
  layout.CodePage = 850;
  // A BLOB's size counts a leader of 10 bytes that its definition length leaves out: the memo of
  // 30 becomes M 20, the binary field of 11 becomes B 1 and the formatted memo of 250 becomes F
  // 240. A BCD size is written as it is, 0 included. Names with a blank or a quote, or starting
  // with * or ~, are quoted, and a quote inside is doubled. The longest written names take 12
  // characters, so the types line up in column 14.
  layout.Fields = {LayoutField("Customer #", Type::AutoIncrement, 4),
                   LayoutField("Say \"hi\"", Type::Alpha, 12),
                   LayoutField("*Note", Type::Memo, 30),
                   LayoutField("~END", Type::Binary, 11),
                   LayoutField("F", Type::FormattedMemo, 250),
                   LayoutField("O", Type::Ole, 20),
                   LayoutField("G", Type::Graphic, 20),
                   LayoutField("Long", Type::Long, 4),
                   LayoutField("Paid", Type::Logical, 1),
                   LayoutField("At", Type::Time, 4),
                   LayoutField("Stamp", Type::TimeStamp, 8),
                   LayoutField("Whole", Type::Bcd, 0),
                   LayoutField("Cents", Type::Bcd, 2),
                   LayoutField("Raw", Type::Bytes, 255),
                   LayoutField("Caf\xe9", Type::Date, 4)};
  MemoryFileSystem files;
  files.Files["ALL.DB"] = TableFileBytes(layout);
  DescribedTables described = DescribeTables(files, {"ALL.DB"});
  EXPECT_EQ(described.Errors, "");
  EXPECT_EQ(described.Definition,
            "~LEVEL 5\n"
            "* ALL.DB: a Paradox 5.x table, keyed, 0 records, blocks of 4 KiB, sort order intl, "
            "code page 850, not encrypted\n"
            "~NAME ALL\n"
            "~INDEX \"Customer #\" \"Say \"\"hi\"\"\"\n"
            "~FIELDS\n"
            "\"Customer #\" +\n"
            "\"Say \"\"hi\"\"\" A 12\n"
            "\"*Note\"      M 20\n"
            "\"~END\"       B 1\n"
            "F            F 240\n"
            "O            O 10\n"
            "G            G 10\n"
            "Long         I\n"
            "Paid         L\n"
            "At           T\n"
            "Stamp        @\n"
            "Whole        # 0\n"
            "Cents        # 2\n"
            "Raw          Y 255\n"
            "Caf\xe9"
            "         D\n"
            "~END\n"
            "\n"
            "~EOF\n");
}

// Unreadable files and tables no definition holds are left out, each with
// its reasons, and the others are still described in the order given.
TEST(DescribeTables, LeavesOutWhatItCannotReadOrWrite) {
  MemoryFileSystem files;
  files.Files["CUST.DB"] = TableFileBytes(Customers(12, 0));
  // Byte 4 of the header tells the kind of file. Setting it to 1 in otherwise good table bytes
  // makes them a primary index, so the refusal comes from the content and not from the .PX
  // extension.
  files.Files["CUST.PX"] = std::string(TableFileBytes(Customers(12, 1))).replace(4, 1, 1, '\1');
  // The five fields of Customers come first, so the added ones are fields 6, 7 and 8. The memo of
  // size 10 is all leader, which leaves 0 for its definition length. Fields 6 and 7 each get an
  // error line of their own, and Paid, which is acceptable, gets none.
  TableFileLayout notes = Customers(12, 0);
  notes.Fields.push_back(LayoutField("Notes", Type::Memo, 10));
  notes.Fields.push_back(LayoutField(" Due", Type::Date, 4));
  notes.Fields.push_back(LayoutField("Paid", Type::Logical, 1));
  files.Files["NOTES.DB"] = TableFileBytes(notes);
  files.Files["ORDERS.DB"] = TableFileBytes(Customers(3, 1));
  DescribedTables described =
      DescribeTables(files, {"CUST.DB", "MISSING.DB", "CUST.PX", "NOTES.DB", "ORDERS.DB"});
  EXPECT_EQ(described.Errors,
            "pdxdecl: MISSING.DB: cannot be read: No such file or directory\n"
            "pdxdecl: CUST.PX: cannot be read: a primary index (.PX), not a table\n"
            "pdxdecl: NOTES.DB: left out: field 6 'Notes': type M (memo) of size 10, which leaves "
            "no room for the part of its value kept in the record\n"
            "pdxdecl: NOTES.DB: left out: field 7 ' Due': a name beginning with a blank, which "
            "Paradox does not allow\n");
  // One file left out is enough for status 1, even though CUST and ORDERS are described.
  EXPECT_EQ(described.Status, 1);
  EXPECT_NE(described.Definition.find("~NAME CUST\n"), std::string::npos);
  EXPECT_LT(described.Definition.find("~NAME CUST\n"), described.Definition.find("~NAME ORDERS\n"));
  // A table left out leaves no trace in the definition, not even its comment line.
  EXPECT_EQ(described.Definition.find("NOTES"), std::string::npos);
}

// Each table changed in one place, and why no definition can hold it.
TEST(DescribeTables, NamesEveryReasonATableIsLeftOut) {
  // Changes the name at index 1 only, which the messages count as field 2.
  auto withName = [](std::string name) {
    TableFileLayout layout = Customers(12, 0);
    layout.Fields[1].Name = std::move(name);
    return layout;
  };
  // The five fields of Customers and 124 added ones make 129, one more than a definition holds.
  TableFileLayout wide = Customers(12, 0);
  while (wide.Fields.size() < 129) wide.Fields.push_back(LayoutField("F", Type::Short, 2));
  // The added fields become F5 to F128. Left as 124 fields named F they would also break the rule
  // against repeated names, and the row expects the field count as its only reason.
  for (std::size_t i = 5; i < wide.Fields.size(); ++i) wide.Fields[i].Name += std::to_string(i);
  wide.BlockSize = 4;
  // Error is the whole reason, as the loop compares the complete error text. A row's layout must
  // therefore break exactly one rule, or a second line would make it fail.
  const struct {
    std::string File;
    TableFileLayout Layout;
    std::string Error;
  } cases[] = {
      {"2024.DB", Customers(12, 0), "its name '2024' is not a Pascal identifier"},
      {"MY-CUST.DB", Customers(12, 0), "its name 'MY-CUST' is not a Pascal identifier"},
      {"T.DB", withName(""), "field 2 '': an empty name"},
      {"T.DB", withName(" Name"),
       "field 2 ' Name': a name beginning with a blank, which Paradox does not allow"},
      {"T.DB", withName("Na\tme"), "field 2 'Na\tme': a control character in its name"},
      {"T.DB", withName("Na\xc2\x9bme"), "field 2 'Na\xc2\x9bme': a control character in its name"},
      {"T.DB", withName("custno"), "field 2 'custno': the name of field 1 in another letter case"},
      {"T.DB", withName("NameOfTwentySixCharacters_"),
       "field 2 'NameOfTwentySixCharacters_': a name of 26 characters, of which a definition "
       "keeps 25"},
      {"T.DB", wide, "129 fields, more than the 128 a definition holds"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Error);
    MemoryFileSystem files;
    files.Files[row.File] = TableFileBytes(row.Layout);
    DescribedTables described = DescribeTables(files, {row.File});
    EXPECT_EQ(described.Errors, "pdxdecl: " + row.File + ": left out: " + row.Error + "\n");
    // With its only table left out, the definition has no ~LEVEL line either, just the closing
    // ~EOF.
    EXPECT_EQ(described.Definition, "~EOF\n");
    EXPECT_EQ(described.Status, 1);
  }
}

// The comment line names the file with a ? for each control character, a
// C1 control in UTF-8 too; other characters of 128 and up stay.
TEST(DescribeTables, ShowsTheFileNamesControlsAsQuestionMarks) {
  MemoryFileSystem files;
  // The literal is split after \x9b because a hex escape takes in all the hex digits that follow,
  // and the 1 would become part of it. The two bytes C2 9B are one control character and give one
  // question mark, while C3 A9 is a letter and stays.
  const std::string name =
      "a\x1b]0;\xc2\x9b"
      "1\xc3\xa9/CUST.DB";
  files.Files[name] = TableFileBytes(Customers(12, 0));
  DescribedTables described = DescribeTables(files, {name});
  EXPECT_NE(described.Definition.find("\n* a?]0;?1\xc3\xa9/CUST.DB: a Paradox 7.x table, "),
            std::string::npos)
      << described.Definition;
}

// Names in another letter case are found with one listing of their directory.
TEST(DescribeTables, ListsADirectoryOnceForAllItsNames) {
  MemoryFileSystem files;
  Arguments names;
  for (const char* name : {"a", "b", "c", "d"}) {
    files.Files["/data/" + std::string(name) + ".db"] = TableFileBytes(Customers(12, 0));
    // Taking 32 from a small ASCII letter gives its capital, so a.db on disk is asked for as A.DB.
    // None of the four names matches exactly, and each one needs the listing.
    names.push_back("/data/" + std::string(1, static_cast<char>(name[0] - 32)) + ".DB");
  }
  DescribedTables described = DescribeTables(files, names);
  EXPECT_EQ(described.Errors, "");
  EXPECT_NE(described.Definition.find("~NAME d\n"), std::string::npos);
  // A listing made anew for each name would give a count of 4 here.
  EXPECT_EQ(std::count(files.Listed.begin(), files.Listed.end(), "/data"), 1);
}

// The table asked for as CUST.DB is named Cust, after the file found. The second table, CUST, then
// clashes with it although the letter case differs, since table names are compared without regard
// to case.
TEST(DescribeTables, NamesATableAsItsFileIsNamedOnDisk) {
  MemoryFileSystem files;
  files.Files["/data/Cust.db"] = TableFileBytes(Customers(12, 0));
  files.Files["/other/CUST.DB"] = TableFileBytes(Customers(12, 0));
  DescribedTables described = DescribeTables(files, {"/data/CUST.DB", "/other/CUST.DB"});
  EXPECT_NE(described.Definition.find("~NAME Cust\n"), std::string::npos);
  // Two tables of one name make no definition: the second is left out.
  EXPECT_EQ(described.Errors,
            "pdxdecl: /other/CUST.DB: left out: its name 'CUST' is that of a table described "
            "before\n");
}

// What is described reads back as the table: every version, keyed or not,
// a key of more fields than one ~INDEX line holds; the run reports nothing
// and its field arrays are the table's fields in order.
TEST(DescribeTables, DefinitionGivesTheTablesFieldsBack) {
  TableFileLayout longKey;
  longKey.Version = 12;
  longKey.Keyed = true;
  longKey.KeyFieldCount = 24;
  longKey.BlockSize = 4;
  for (int i = 0; i < 30; ++i) {
    // Counting from 100 keeps every name at 24 characters, within the 25 a definition keeps, and
    // makes the names differ. The 24 key names alone come to 576 characters, which spreads the key
    // over several ~INDEX lines.
    longKey.Fields.push_back(
        LayoutField("KeyFieldWithALongName" + std::to_string(100 + i), Type::Alpha, 10));
  }
  TableFileLayout later = Customers(11, 2);
  later.Fields[0].Name = "Cust No";
  later.Fields.push_back(LayoutField("Notes", Type::Memo, 30));
  later.Fields.push_back(LayoutField("Id", Type::AutoIncrement, 4));
  later.Fields.push_back(LayoutField("Cents", Type::Bcd, 0));
  later.Fields.push_back(LayoutField("Raw", Type::Bytes, 7));
  // A graphic of size 11 is the smallest that leaves room beside its leader, with a definition
  // length of 1. Its name begins with *, so it reads back as a field only when quoted; bare, the
  // line would be a comment.
  TableFileLayout blobs = Customers(6, 1);
  blobs.Fields.push_back(LayoutField("*Pic", Type::Graphic, 11));
  const TableFileLayout layouts[] = {
      Customers(3, 0),  Customers(4, 1), Customers(5, 2), Customers(10, 0),
      Customers(12, 5), longKey,         later,           blobs};
  for (const TableFileLayout& layout : layouts) {
    SCOPED_TRACE("version byte " + std::to_string(layout.Version));
    MemoryFileSystem files;
    files.Files["TABLE.DB"] = TableFileBytes(layout);
    DescribedTables described = DescribeTables(files, {"TABLE.DB"});
    // Stops the test here, because a definition with its table left out would only produce
    // misleading differences below.
    ASSERT_EQ(described.Errors, "");
    ToolRun run = RunOnText(described.Definition);
    EXPECT_EQ(run.Screen.find("***"), std::string::npos) << run.Screen;
    std::vector<DeclaredField> expected;
    for (std::size_t i = 0; i < layout.Fields.size(); ++i) {
      const TableFileField& field = layout.Fields[i];
      const FieldType& type = TypeOfCode(field.Type);
      std::string code(1, type.Letter);
      // The declared code joins letter and definition length, not the stored size: an Alpha field
      // of 30 is expected as A30.
      if (type.TakesLength) code += std::to_string(DefinitionLength(type, field.Size));
      // The key is made of the leading fields, so the index alone tells whether a field belongs to
      // it.
      expected.push_back(Declared(field.Name, code, i < layout.KeyFieldCount));
    }
    EXPECT_EQ(DeclaredFields(run.Declarations), expected);
  }
}

// A name without an extension is that of a table file, NAME.DB, completed
// as a run completes the name of a definition file: in small letters after
// a name that has one, and found on disk in any letter case. A name that
// ends in a full stop is the file of that name without one, and a device is
// read as it is named.
TEST(DescribeTables, CompletesANameWithoutExtensionAsThatOfATableFile) {
  // Makes /dev/CUST a device while its bytes still come from the in-memory files. Taken for an
  // ordinary name without an extension, it would be completed and not found, as in the last row.
  struct DeviceFiles : MemoryFileSystem {
    WriteTarget TargetOf(const std::string& name) override {
      return name == "/dev/CUST" ? WriteTarget{WriteWay::Device, -1} : WriteTarget{};
    }
  };
  // Origin keeps the spelling asked for, with the extension added, while Name follows the file on
  // disk: /data/cust finds CUST.DB and gives /data/cust.db and CUST. Only the last part of the
  // path decides the case of the extension, so /data/PARTS gets .DB in spite of its small
  // directory name.
  const struct {
    std::string Written;
    std::string OnDisk;
    std::string Origin;  // the comment's name, "" when the file is not found
    std::string Name;
  } rows[] = {
      {"/data/cust", "/data/CUST.DB", "/data/cust.db", "CUST"},
      {"/data/Orders", "/data/Orders.db", "/data/Orders.db", "Orders"},
      {"/data/PARTS", "/data/parts.db", "/data/PARTS.DB", "parts"},
      {"/data/cust.", "/data/cust", "/data/cust", "cust"},
      {"/data/cust.old", "/data/cust.old", "/data/cust.old", "cust"},
      {"/dev/CUST", "/dev/CUST", "/dev/CUST", "CUST"},
      {"/data/cust", "/data/cust", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Written);
    DeviceFiles files;
    files.Files[row.OnDisk] = TableFileBytes(Customers(12, 0));
    DescribedTables described = DescribeTables(files, {row.Written});
    // The message is built with a fixed .db, so a row for a file not found needs a small letter in
    // its written file name.
    if (row.Origin.empty()) {
      EXPECT_EQ(described.Errors,
                "pdxdecl: " + row.Written + ".db: cannot be read: No such file or directory\n");
      EXPECT_EQ(described.Definition, "~EOF\n");
      continue;
    }
    EXPECT_EQ(described.Errors, "");
    EXPECT_NE(described.Definition.find("* " + row.Origin + ": a "), std::string::npos)
        << described.Definition;
    EXPECT_NE(described.Definition.find("\n~NAME " + row.Name + "\n"), std::string::npos)
        << described.Definition;
  }
}

}  // namespace
