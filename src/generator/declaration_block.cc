// SPDX-License-Identifier: MIT
#include "generator/declaration_block.h"

#include <algorithm>
#include <cstring>

#include "generator/field_arrays.h"
#include "generator/key_list.h"
#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

// The pieces of a declaration: a text, the table name, or a number.
inline void AppendPiece(LineText& line, std::string_view text) {
  line.Append(text);
}
inline void AppendPiece(LineText& line, const TableNameText& name) {
  AppendTableName(line, name);
}
inline void AppendPiece(LineText& line, std::uint8_t number) {
  AppendNumStr(line, number, 0, ' ');
}

// The aligned line of the declaration "  " + P + the pieces, then `comment`
// (which comes first among the arguments, as the pieces are any number).
// Put in place where it is called, so that every fixed piece and the comment
// are copied at a length known when compiled (docs/performance.md).
template <typename... Pieces>
[[gnu::always_inline]] inline void WriteAligned(DeclarationFile& out, const TableDef& table,
                                                std::uint8_t alignColumn, std::string_view comment,
                                                const Pieces&... pieces) {
  LineText line = StartLine(out);
  line.Append("  ");
  AppendTableName(line, table.TableName);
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

// The banner with the braces of its description replaced: the description
// is definition text. Positions 1 and 78 keep the comment's own braces. Made
// once for both banners, in `room` of LineText::RoomFor(78) characters.
LineText SafeBanner(const TableDef& table, char* room) {
  const std::string_view banner = table.BannerLine;
  LineText safe(room, BannerText::MaxLength);
  if (banner.size() > 2) {
    safe.Append(banner.front());
    AppendCommentSafe(safe, banner.substr(1, banner.size() - 2));
    safe.Append(banner.back());
  } else {
    safe.Append(banner);
  }
  return safe;
}

// A copy of the safe banner with `word` written over it from position 5,
// as far as the banner goes. The banner goes in as its whole room of 78 and
// the word as its own length, both known when compiled; the word's
// characters that fall past a short banner stand in the line's room, no
// part of the line.
[[gnu::always_inline]] inline void WriteBanner(DeclarationFile& out, const LineText& banner,
                                               std::string_view word) {
  LineText line = StartLine(out);
  char* start = line.End();
  std::memcpy(start, banner.Data(), BannerText::MaxLength);
  std::copy_n(word.data(), word.size(), start + 4);
  line.Grow(banner.Length());
  EndLine(out, line);
}

}  // namespace

// The longest declaration is the field count's second line: two blanks, P,
// FieldCountVar, P again and FieldCountConst.
constexpr std::string_view FieldCountVar = "TblFldCnt   : Integer = ";
constexpr std::string_view FieldCountConst = "TblFldCntC";

// Its length, plus 1.
std::uint8_t AlignColumnOf(const TableDef& table) {
  return static_cast<std::uint8_t>(2 + 2 * table.TableName.Length() + FieldCountVar.size() +
                                   FieldCountConst.size() + 1);
}

void GenerateTable(const TableDef& table, DeclarationFile& out) {
  const TableNameText& p = table.TableName;
  const std::uint8_t align = AlignColumnOf(table);

  char bannerRoom[LineText::RoomFor(BannerText::MaxLength)];
  const LineText banner = SafeBanner(table, bannerRoom);

  WriteBlankLine(out);
  WriteBanner(out, banner, " Start ");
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
  WriteAligned(out, table, align, ";  { Table Field Count      }", FieldCountVar, p,
               FieldCountConst);
  WriteBlankLine(out);

  WriteFieldArrays(table, out);

  WriteBanner(out, banner, " End ");
  WriteBlankLine(out);
}
