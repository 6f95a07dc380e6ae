// SPDX-License-Identifier: MIT
#include "generator/declaration_block.h"

#include "generator/field_arrays.h"
#include "generator/key_list.h"
#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

struct VarRow {
  std::string_view Declaration;
  std::string_view Comment;
};

constexpr VarRow VarRows[] = {
    {"Name     : PathStr", ";  { Table Path String      }"},
    {"Active   : Boolean", ";  { Table Active Flag      }"},
    {"H        : TableHandle", ";  { Table Handle           }"},
    {"Rh       : RecordHandle", ";  { Record Handle          }"},
    {"Fh       : FieldHandle", ";  { Field Handle           }"},
    {"Ka       : FieldHandleArray", ";  { Key Field Handle Array }"},
};

// A copy of the banner with `word` written over it from position 5. The
// description inside it is definition text, so its braces are replaced as it
// is copied; positions 1 and 78 keep the comment's own braces.
Str255 Banner(const TableDef& table, std::string_view word) {
  const std::string_view banner = table.BannerLine;
  Str255 line;
  if (banner.size() > 2) {
    line.Append(banner.front());
    AppendCommentSafe(line, banner.substr(1, banner.size() - 2));
    line.Append(banner.back());
  } else {
    line = banner;
  }
  for (std::size_t i = 0; i < word.size() && 4 + i < line.Length(); ++i) line[4 + i] = word[i];
  return line;
}

// "  " + P + rest.
Str255 Declaration(const TableDef& table, std::string_view rest) {
  Str255 text("  ");
  text.Append(table.TableName);
  text.Append(rest);
  return text;
}

}  // namespace

std::uint8_t AlignColumnOf(const TableDef& table) {
  Str255 longest = Declaration(table, "TblFldCnt   : Integer = ");
  longest.Append(table.TableName);
  longest.Append("TblFldCntC");
  return static_cast<std::uint8_t>(longest.Length() + 1);
}

Str255 AlignedLine(std::string_view declaration, std::string_view comment,
                   std::uint8_t alignColumn) {
  Str255 line = PadRight(declaration, alignColumn);
  line.Append(comment);
  return line;
}

void GenerateTable(const TableDef& table, DeclarationFile& out) {
  const std::string_view p = table.TableName;
  const std::uint8_t align = AlignColumnOf(table);
  auto aligned = [&](std::string_view declaration, std::string_view comment) {
    WriteOutLine(out, AlignedLine(declaration, comment, align));
  };

  WriteBlankLine(out);
  WriteOutLine(out, Banner(table, " Start "));
  WriteBlankLine(out);
  WriteOutLine(out, "Var");
  WriteBlankLine(out);
  for (const VarRow& row : VarRows) {
    Str255 declaration = Declaration(table, "Tbl");
    declaration.Append(row.Declaration);
    aligned(declaration, row.Comment);
  }
  WriteBlankLine(out);
  WriteOutLine(out, "Const");
  WriteBlankLine(out);

  Str255 saveAll = Declaration(table, "TblSaveAll  = ");
  saveAll.Append(table.SaveAll ? "True" : "False");
  aligned(saveAll, ";  { Record Update Ctl Flag }");
  aligned(Declaration(table, "TblMNdx     = 0"), ";  { Master Key Index Code  }");

  Str255 keyCount = Declaration(table, "TblPkCntC   = ");
  AppendNumStr(keyCount, table.KeyCount, 0, ' ');
  aligned(keyCount, ";  { Primary Key List Count }");
  Str255 keyCountVar = Declaration(table, "TblPkCnt    : Integer = ");
  keyCountVar.Append(p);
  keyCountVar.Append("TblPkCntC");
  aligned(keyCountVar, ";  { Primary Key List Count }");

  WriteKeyList(table, out);

  Str255 fieldCount = Declaration(table, "TblFldCntC  = ");
  AppendNumStr(fieldCount, table.FieldCount, 0, ' ');
  aligned(fieldCount, ";  { Table Field Count      }");
  Str255 fieldCountVar = Declaration(table, "TblFldCnt   : Integer = ");
  fieldCountVar.Append(p);
  fieldCountVar.Append("TblFldCntC");
  aligned(fieldCountVar, ";  { Table Field Count      }");
  WriteBlankLine(out);

  WriteFieldArrays(table, out);

  WriteOutLine(out, Banner(table, " End "));
  WriteBlankLine(out);
}
