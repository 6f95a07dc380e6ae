// SPDX-License-Identifier: MIT
#include "generator/field_arrays.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "field_types/field_types.h"
#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

enum class ArrayForm { Names, Types };

// The key mark of every field number, found once per table rather than by a
// walk of the key list on every element line: "*" for a key, a blank for any
// other field. A list entry is a byte, so every entry has its place.
using KeyMarks = std::array<char, 256>;

KeyMarks KeyMarksOf(const TableDef& table) {
  KeyMarks marks;
  marks.fill(' ');
  for (std::size_t k = 0; k < table.KeyCount; ++k) marks[table.KeyFieldList[k]] = '*';
  return marks;
}

// The first 18 characters of the element line of each field number: the
// lead ("( " for the first field), "{", the number right-aligned in 3
// columns and " }  ". They are made once, when the program starts, by the
// same conversion as every other number; each element line then takes its
// own as one copy of a fixed length.
constexpr std::size_t LeadLength = 18;
// The place of the key mark in the lead: the blank between the number and
// "}", the 15th character.
constexpr std::size_t KeyMarkPlace = 14;
using Lead = std::array<char, LeadLength>;
using Leads = std::array<Lead, MaxFields + 1>;

Leads LeadsOfFieldNumbers() {
  Leads leads{};
  for (std::size_t i = 1; i <= MaxFields; ++i) {
    char room[LineText::Room];
    LineText lead(room);
    lead.Append(i == 1 ? "        ( {" : "          {");
    AppendNumStr(lead, static_cast<long long>(i), 3, ' ');
    lead.Append(" }  ");
    std::copy_n(lead.Data(), LeadLength, leads[i].begin());
  }
  return leads;
}

const Leads LeadOf = LeadsOfFieldNumbers();

// The type column of a field, the same in both arrays, so made once per
// table: the letter, then for "A" the length code with zeros in front up to
// `codeWidth` (MaxLengthWidth) characters, for any other type as many
// blanks. A length code has at most CodeWidth characters, so the column has
// at most TypeWidth: the places after the letter are filled with zeros or
// blanks at once, and the code's whole room is copied over the last of them
// at once (what stands past the code falls after the column). The letter
// decides the fill and the code's length by a choice of values, not by a
// branch, whatever the fields' types and the codes' lengths.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
constexpr std::size_t CodeWidth = decltype(FieldDef::LengthCode)::MaxLength;
constexpr std::size_t TypeWidth = 1 + CodeWidth;

struct TypeColumn {
  std::array<char, 8> Room;
  std::size_t Length;
};
static_assert(TypeWidth + CodeWidth <= std::tuple_size_v<decltype(TypeColumn::Room)>);

TypeColumn TypeColumnOf(std::size_t codeWidth, const FieldDef& field) {
  TypeColumn column;
  char* at = column.Room.data();
  std::size_t letter = field.TypeCode.Length();
  at[0] = letter == 0 ? ' ' : field.TypeCode[0];
  // 1 for a type with a length, 0 for any other: an index and a factor, not
  // a branch.
  std::size_t alpha = TypeOfLetter(at[0]).TakesLength ? 1 : 0;
  static constexpr char Fill[2] = {' ', '0'};
  std::fill_n(at + 1, CodeWidth, Fill[alpha]);
  std::size_t code = alpha * field.LengthCode.Length();
  std::size_t width = std::max(codeWidth, code);
  std::memcpy(at + 1 + width - code, field.LengthCode.Room(), CodeWidth);
  column.Length = letter + width;
  return column;
}

// The type column with what stands around it, as an element line has it
// after the name: "'  { " + TypeCol + " } " in the names form, " }  '" +
// TypeCol + "' " in the types form. The opening texts of both forms are
// OpenWidth characters, the closing ones at most CloseWidth, so a piece is
// at most 12 characters: an element line copies the whole room at once and
// takes the piece's length.
constexpr std::string_view NamesOpen = "'  { ";
constexpr std::string_view TypesOpen = " }  '";
constexpr std::size_t OpenWidth = NamesOpen.size();
constexpr std::size_t CloseWidth = 3;
static_assert(TypesOpen.size() == OpenWidth);

struct TypePiece {
  std::array<char, 16> Room;
  std::size_t Length;
};
static_assert(OpenWidth + TypeWidth + CloseWidth <= std::tuple_size_v<decltype(TypePiece::Room)>);

TypePiece TypePieceOf(std::string_view open, const TypeColumn& type, std::string_view close) {
  TypePiece piece;
  char* at = piece.Room.data();
  std::memcpy(at, open.data(), OpenWidth);
  std::memcpy(at + OpenWidth, type.Room.data(), TypeWidth);
  std::memcpy(at + OpenWidth + type.Length, close.data(), close.size());
  piece.Length = OpenWidth + type.Length + close.size();
  return piece;
}

// What the two arrays write alike of each field, found once per table: its
// type column, with what stands around it in each form, and the places of
// the braces in its comment.
struct FieldColumns {
  TypePiece Names;
  TypePiece Types;
  std::uint64_t CommentBraces;
};
using TableColumns = std::array<FieldColumns, MaxFields + 1>;

void FindColumns(const TableDef& table, TableColumns& columns) {
  // MaxLengthWidth, the longest code of the table, is at most CodeWidth as
  // well; the room of a column is not left whatever it holds.
  const std::size_t codeWidth = std::min<std::size_t>(table.MaxLengthWidth, CodeWidth);
  for (std::size_t i = 1; i <= table.FieldCount; ++i) {
    const FieldDef& field = table.Field(i);
    TypeColumn type = TypeColumnOf(codeWidth, field);
    columns[i].Names = TypePieceOf(NamesOpen, type, " } ");
    columns[i].Types = TypePieceOf(TypesOpen, type, "' ");
    columns[i].CommentBraces = EitherBits(field.FieldComment, '{', '}');
  }
}

void AppendTypePiece(LineText& line, const TypePiece& piece) {
  std::memcpy(line.End(), piece.Room.data(), piece.Room.size());
  line.Grow(piece.Length);
}

// The two ends of an element line, "," and " );", each with the "  { " that
// opens a comment after it; "," takes two blanks more, so that both come to
// 7 characters and every comment starts in one column. With the NUL after
// each, 8 characters to copy at once.
constexpr const char* Ends[2] = {",    { ", " );  { "};
// Their lengths without and with a comment after them, by the line's place.
constexpr std::size_t EndLength[2][2] = {{1, 3}, {7, 7}};

// The end of an element line and the field's comment: the end is taken whole
// before a comment and cut to the end alone without one; an empty comment
// adds nothing, and its closing " }" is taken only after a comment. The
// lengths are chosen by values, not by branches, whichever fields have
// comments.
inline void AppendEndAndComment(LineText& line, bool last, const BoundedString<MaxComment>& comment,
                                std::uint64_t braces) {
  std::size_t commented = comment.Empty() ? 0 : 1;
  std::memcpy(line.End(), Ends[last], 8);
  line.Grow(EndLength[commented][last]);
  AppendCommentSafeRoom(line, comment, braces);
  std::memcpy(line.End(), " }", 2);
  line.Grow(2 * commented);
}

template <ArrayForm Form>
void WriteElementLine(const TableDef& table, std::size_t i, char keyMark,
                      const FieldColumns& columns, DeclarationFile& out) {
  const FieldDef& field = table.Field(i);
  // Every piece goes straight into the line, and the line is made where it
  // is written from: the safe name and comment are copied from the store,
  // the lead and the type piece from the texts made for them beforehand.
  LineText line = StartLine(out);
  std::memcpy(line.End(), LeadOf[i].data(), LeadLength);
  line.End()[KeyMarkPlace] = keyMark;
  line.Grow(LeadLength);

  if constexpr (Form == ArrayForm::Names) {
    line.Append("'");
    AppendQuoteSafe(line, field.FieldName, table.MaxNameWidth);
    AppendTypePiece(line, columns.Names);
  } else {
    line.Append("{ ");
    AppendCommentSafe(line, field.FieldName, table.MaxNameWidth);
    AppendTypePiece(line, columns.Types);
  }
  AppendEndAndComment(line, i == table.FieldCount, field.FieldComment, columns.CommentBraces);
  EndLine(out, line);
}

template <ArrayForm Form>
void WriteArray(const TableDef& table, const KeyMarks& keys, const TableColumns& columns,
                std::string_view header, DeclarationFile& out) {
  const std::string_view p = table.TableName;
  LineText line = StartLine(out);
  line.Append("  ");
  line.Append(p);
  line.Append(header);
  line.Append(p);
  line.Append("TblFldCntC] of NameString = ");
  EndLine(out, line);
  for (std::size_t i = 1; i <= table.FieldCount; ++i) {
    WriteElementLine<Form>(table, i, keys[i], columns[i], out);
  }
  WriteBlankLine(out);
}

}  // namespace

void WriteFieldArrays(const TableDef& table, DeclarationFile& out) {
  const KeyMarks keys = KeyMarksOf(table);
  TableColumns columns;
  FindColumns(table, columns);
  WriteArray<ArrayForm::Names>(table, keys, columns, "TblFldNames : Array[1..", out);
  WriteArray<ArrayForm::Types>(table, keys, columns, "TblFldTypes: Array[1..", out);
}
