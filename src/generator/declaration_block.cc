// SPDX-License-Identifier: MIT
#include "generator/declaration_block.h"

#include <cstring>

#include "generator/field_arrays.h"
#include "generator/key_list.h"
#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

// Appends the table name by copying its whole room, a length known when
// compiled, into the room after the line, and keeps as much of it as the name
// is long: a few moves instead of a library copy of the name's own length.
// The room after a line holds its free characters, the line end and the
// slack; when that is less than the name's room (never in the lines here,
// which put the name at most 26 characters in), the name is appended as a text.
inline void AppendName(LineText& line, const BoundedString<78>& name) {
  constexpr std::size_t Room = BoundedString<78>::MaxLength;
  if (line.Free() + 2 + LineText::Slack >= Room) {
    std::memcpy(line.End(), name.Room(), Room);
    line.Grow(name.Length());
  } else {
    line.Append(name);
  }
}

// The pieces of a declaration: a text, the table name, or a number.
inline void AppendPiece(LineText& line, std::string_view text) {
  line.Append(text);
}
inline void AppendPiece(LineText& line, const BoundedString<78>& name) {
  AppendName(line, name);
}
inline void AppendPiece(LineText& line, std::uint8_t number) {
  AppendNumStr(line, number, 0, ' ');
}

// The aligned line of the declaration "  " + P + the pieces, then `comment`.
// Put in place where it is called, so that every fixed piece and the comment
// are copied at a length known when compiled (docs/performance.md).
template <typename... Pieces>
[[gnu::always_inline]] inline void WriteAligned(DeclarationFile& out, const TableDef& table,
                                                std::uint8_t alignColumn, std::string_view comment,
                                                const Pieces&... pieces) {
  LineText line = StartLine(out);
  line.Append("  ");
  AppendName(line, table.TableName);
  (AppendPiece(line, pieces), ...);
  AlignedLine(line, comment, alignColumn);
  EndLine(out, line);
}

// The six variables of the Var section, each with its comment.
void WriteVarSection(DeclarationFile& out, const TableDef& table, std::uint8_t align) {
  WriteAligned(out, table, align, ";  { Table Path String      }", "TblName     : PathStr");
  WriteAligned(out, table, align, ";  { Table Active Flag      }", "TblActive   : Boolean");
  WriteAligned(out, table, align, ";  { Table Handle           }", "TblH        : TableHandle");
  WriteAligned(out, table, align, ";  { Record Handle          }", "TblRh       : RecordHandle");
  WriteAligned(out, table, align, ";  { Field Handle           }", "TblFh       : FieldHandle");
  WriteAligned(out, table, align, ";  { Key Field Handle Array }",
               "TblKa       : FieldHandleArray");
}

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

}  // namespace

std::uint8_t AlignColumnOf(const TableDef& table) {
  return static_cast<std::uint8_t>(2 * table.TableName.Length() + 37);
}

void GenerateTable(const TableDef& table, DeclarationFile& out) {
  const BoundedString<78>& p = table.TableName;
  const std::uint8_t align = AlignColumnOf(table);

  WriteBlankLine(out);
  WriteBanner(table, " Start ", out);
  WriteBlankLine(out);
  WriteOutLine(out, "Var");
  WriteBlankLine(out);
  WriteVarSection(out, table, align);
  WriteBlankLine(out);
  WriteOutLine(out, "Const");
  WriteBlankLine(out);

  WriteAligned(out, table, align, ";  { Record Update Ctl Flag }", "TblSaveAll  = ",
               table.SaveAll ? std::string_view("True") : std::string_view("False"));
  WriteAligned(out, table, align, ";  { Master Key Index Code  }", "TblMNdx     = 0");

  WriteAligned(out, table, align, ";  { Primary Key List Count }",
               "TblPkCntC   = ", table.KeyCount);
  WriteAligned(out, table, align, ";  { Primary Key List Count }", "TblPkCnt    : Integer = ", p,
               "TblPkCntC");

  WriteKeyList(table, out);

  WriteAligned(out, table, align, ";  { Table Field Count      }",
               "TblFldCntC  = ", table.FieldCount);
  WriteAligned(out, table, align, ";  { Table Field Count      }", "TblFldCnt   : Integer = ", p,
               "TblFldCntC");
  WriteBlankLine(out);

  WriteFieldArrays(table, out);

  WriteBanner(table, " End ", out);
  WriteBlankLine(out);
}
