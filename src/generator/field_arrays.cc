// SPDX-License-Identifier: MIT
#include "generator/field_arrays.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The first characters of the element line of each field number, one set
// for each array: the lead ("( " for the first field), "{", the number
// right-aligned in 3 columns and " }  ", then what opens the name in that
// array ("'" or "{ "). They are made once, when the program starts, by the
// same conversion as every other number; each element line then takes its
// own as one copy of a fixed length, its room.
constexpr std::size_t LeadLength = 18;
// The place of the key mark in the lead: the blank between the number and
// "}", the 15th character.
constexpr std::size_t KeyMarkPlace = 14;
using Lead = std::array<char, 32>;
using Leads = std::array<Lead, MaxFields + 1>;

Leads LeadsOfFieldNumbers(std::string_view nameOpen) {
  Leads leads{};
  for (std::size_t i = 1; i <= MaxFields; ++i) {
    char room[LineText::Room];
    LineText lead(room);
    lead.Append(i == 1 ? "        ( {" : "          {");
    AppendNumStr(lead, static_cast<long long>(i), 3, ' ');
    lead.Append(" }  ");
    lead.Append(nameOpen);
    std::copy_n(lead.Data(), lead.Length(), leads[i].begin());
  }
  return leads;
}

constexpr std::string_view NamesNameOpen = "'";
constexpr std::string_view TypesNameOpen = "{ ";
const Leads NamesLeads = LeadsOfFieldNumbers(NamesNameOpen);
const Leads TypesLeads = LeadsOfFieldNumbers(TypesNameOpen);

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

// The end of an element line and the field's comment, the same in both
// arrays: "," or " );", and after a comment "  { " (two blanks more after ","
// so that every comment starts in one column), the comment-safe comment and
// " }". It is at most 7 + MaxComment + 2 characters, inside a room of 64
// that an element line copies at once.
constexpr const char* Ends[2] = {",    { ", " );  { "};
// The lengths of the ends without and with a comment after them, by the
// line's place.
constexpr std::size_t EndLength[2][2] = {{1, 3}, {7, 7}};

struct LineTail {
  std::array<char, 64> Room;
  std::size_t Length;
};
static_assert(7 + BoundedString<MaxComment>::RoomSize <=
              std::tuple_size_v<decltype(LineTail::Room)>);

// Each brace at the places given as the set bits of `braces`, all inside the
// text copied to `text`, becomes its parenthesis.
inline void MendBracesAt(char* text, std::uint64_t braces) {
  for (; braces != 0; braces &= braces - 1) {
    char& c = text[std::countr_zero(braces)];
    c = c == '{' ? '(' : ')';
  }
}

// The lengths are chosen by values, not by branches, whichever fields have
// comments: the end is taken whole before a comment and cut to the end alone
// without one, and the closing " }" is taken only after a comment.
void PutLineTail(LineTail& tail, bool last, const BoundedString<MaxComment>& comment) {
  char* at = tail.Room.data();
  std::size_t commented = comment.Empty() ? 0 : 1;
  std::memcpy(at, Ends[last], 8);
  std::size_t length = EndLength[commented][last];
  std::memcpy(at + length, comment.Room(), comment.RoomSize);
  MendBracesAt(at + length, EitherBits(comment, '{', '}'));
  length += comment.Length();
  std::memcpy(at + length, " }", 2);
  tail.Length = length + 2 * commented;
}

// What the element lines of a field are made of besides the lead and the
// name, found once per table: its type column, with what stands around it in
// each array, the end of its lines with its comment, and the places of the
// braces in its name.
struct FieldColumns {
  TypePiece Names;
  TypePiece Types;
  LineTail Tail;
  std::uint64_t NameBraces;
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
    PutLineTail(columns[i].Tail, i == table.FieldCount, field.FieldComment);
    columns[i].NameBraces = EitherBits(field.FieldName, '{', '}');
  }
}

// The quote-safe name of the rare field whose name holds an apostrophe or a
// NUL byte, written at `at`; the end of what was written is given back. Its
// safe form is at most QuotedName characters.
constexpr std::size_t QuotedName = 4 * MaxFieldName;
[[gnu::cold]] char* PutQuoteSafeName(char* at, const FieldDef& field) {
  LineText name(at, QuotedName);
  AppendQuoteSafe(name, field.FieldName.View());
  return at + name.Length();
}

// The name of a field as the array has it, padded to `width` characters,
// written at `at`: its whole room is copied and, in the types array, its
// braces mended. ShortPad blanks are written after it at once.
constexpr std::size_t ShortPad = 32;
template <ArrayForm Form>
char* PutName(char* at, const FieldDef& field, std::uint64_t braces, std::size_t width) {
  const auto& name = field.FieldName;
  char* end = at + name.Length();
  if (Form == ArrayForm::Names && EitherBits(name, '\'', '\0') != 0) {
    end = PutQuoteSafeName(at, field);
  } else {
    std::memcpy(at, name.Room(), name.RoomSize);
    if (Form == ArrayForm::Types) MendBracesAt(at, braces);
  }
  // The column is counted in the name's own characters, as every column
  // is: a name made longer by its safe form takes fewer blanks, none past it.
  std::size_t pad = width - std::min(name.Length(), width);
  std::memset(end, ' ', ShortPad);
  return end + pad;
}

// The element line of field `i` written at `at`, whole: the lead with the
// key mark, the name in its column, the type piece and the tail, each
// copied as its whole room and taking its own length. The end of the line
// is given back.
template <ArrayForm Form>
char* PutElementLine(char* at, const FieldDef& field, std::size_t i, char keyMark,
                     std::size_t width, const FieldColumns& columns) {
  constexpr bool Names = Form == ArrayForm::Names;
  const Lead& lead = Names ? NamesLeads[i] : TypesLeads[i];
  std::memcpy(at, lead.data(), lead.size());
  at[KeyMarkPlace] = keyMark;
  at += LeadLength + (Names ? NamesNameOpen : TypesNameOpen).size();
  at = PutName<Form>(at, field, columns.NameBraces, width);
  const TypePiece& type = Names ? columns.Names : columns.Types;
  std::memcpy(at, type.Room.data(), type.Room.size());
  at += type.Length;
  std::memcpy(at, columns.Tail.Room.data(), columns.Tail.Room.size());
  return at + columns.Tail.Length;
}

// The name column is as wide as the longest first word of the block's
// lines, a word of at most MaxWordLength characters, so ShortPad blanks pad
// any name. What the whole rooms write past an element line stays inside
// the room a line of the declarations' buffer has, and the line is cut to
// its longest length as it is taken.
static_assert(MaxWordLength <= ShortPad);
constexpr std::size_t ElementRoom = LeadLength + 2 + QuotedName + ShortPad + OpenWidth + TypeWidth +
                                    CloseWidth + std::tuple_size_v<decltype(LineTail::Room)>;
static_assert(ElementRoom <= LineText::Room);

template <ArrayForm Form>
void WriteElementLines(const TableDef& table, const KeyMarks& keys, const TableColumns& columns,
                       DeclarationFile& out) {
  const std::size_t width = std::min<std::size_t>(table.MaxNameWidth, MaxWordLength);
  for (std::size_t i = 1; i <= table.FieldCount; ++i) {
    LineText line = StartLine(out);
    char* start = line.End();
    char* end = PutElementLine<Form>(start, table.Field(i), i, keys[i], width, columns[i]);
    line.Grow(static_cast<std::size_t>(end - start));
    EndLine(out, line);
  }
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
  WriteElementLines<Form>(table, keys, columns, out);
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
