// SPDX-License-Identifier: MIT
#include "generator/declaration_block.h"

#include <initializer_list>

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
void WriteBanner(const TableDef& table, std::string_view word, DeclarationFile& out) {
  const std::string_view banner = table.BannerLine;
  LineText line = StartLine(out);
  if (banner.size() > 2) {
    line.Append(banner.front());
    AppendCommentSafe(line, banner.substr(1, banner.size() - 2));
    line.Append(banner.back());
  } else {
    line.Append(banner);
  }
  for (std::size_t i = 0; i < word.size() && 4 + i < line.Length(); ++i) line[4 + i] = word[i];
  EndLine(out, line);
}

// The aligned line of the declaration "  " + P + the pieces, then `comment`.
void WriteAligned(DeclarationFile& out, const TableDef& table, std::uint8_t alignColumn,
                  std::initializer_list<std::string_view> pieces, std::string_view comment) {
  LineText line = StartLine(out);
  line.Append("  ");
  line.Append(table.TableName);
  for (std::string_view piece : pieces) line.Append(piece);
  AlignedLine(line, comment, alignColumn);
  EndLine(out, line);
}

}  // namespace

std::uint8_t AlignColumnOf(const TableDef& table) {
  Str255 longest("  ");
  longest.Append(table.TableName);
  longest.Append("TblFldCnt   : Integer = ");
  longest.Append(table.TableName);
  longest.Append("TblFldCntC");
  return static_cast<std::uint8_t>(longest.Length() + 1);
}

void AlignedLine(LineText& line, std::string_view comment, std::uint8_t alignColumn) {
  if (line.Length() < alignColumn) line.AppendFill(' ', alignColumn - line.Length());
  line.Append(comment);
}

void GenerateTable(const TableDef& table, DeclarationFile& out) {
  const std::string_view p = table.TableName;
  const std::uint8_t align = AlignColumnOf(table);

  WriteBlankLine(out);
  WriteBanner(table, " Start ", out);
  WriteBlankLine(out);
  WriteOutLine(out, "Var");
  WriteBlankLine(out);
  for (const VarRow& row : VarRows) {
    WriteAligned(out, table, align, {"Tbl", row.Declaration}, row.Comment);
  }
  WriteBlankLine(out);
  WriteOutLine(out, "Const");
  WriteBlankLine(out);

  WriteAligned(out, table, align, {"TblSaveAll  = ", table.SaveAll ? "True" : "False"},
               ";  { Record Update Ctl Flag }");
  WriteAligned(out, table, align, {"TblMNdx     = 0"}, ";  { Master Key Index Code  }");

  WriteAligned(out, table, align, {"TblPkCntC   = ", NumStr(table.KeyCount, 0, ' ')},
               ";  { Primary Key List Count }");
  WriteAligned(out, table, align, {"TblPkCnt    : Integer = ", p, "TblPkCntC"},
               ";  { Primary Key List Count }");

  WriteKeyList(table, out);

  WriteAligned(out, table, align, {"TblFldCntC  = ", NumStr(table.FieldCount, 0, ' ')},
               ";  { Table Field Count      }");
  WriteAligned(out, table, align, {"TblFldCnt   : Integer = ", p, "TblFldCntC"},
               ";  { Table Field Count      }");
  WriteBlankLine(out);

  WriteFieldArrays(table, out);

  WriteBanner(table, " End ", out);
  WriteBlankLine(out);
}
