// SPDX-License-Identifier: MIT
#include "generator/field_arrays.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

// Where the element lines of a field stand, or end, in each array.
struct LineEnds {
  char* Names;
  char* Types;
};

// The type column of a field, the same in both arrays, so made once for
// both of its element lines: the letter, then for "A" the length code with
// zeros in front up to `codeWidth` (MaxLengthWidth) characters, for any
// other type as many blanks. A length code has at most CodeWidth
// characters, so the column has at most TypeWidth: the places after the
// letter are filled with zeros or blanks at once, and the code's whole room
// is copied over the last of them at once (what stands past the code falls
// after the column). The letter decides the fill and the code's length by a
// choice of values, not by a branch, whatever the fields' types and the
// codes' lengths. An element line copies the column's first TypeWidth
// characters at once and takes its length.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
constexpr std::size_t CodeWidth = decltype(FieldDef::LengthCode)::MaxLength;
constexpr std::size_t TypeWidth = 1 + CodeWidth;

static_assert(decltype(FieldDef::LengthCode)::RoomSize >= TypeWidth);

// For each first byte of a type code, 1 when its type takes a length and 0
// for any other: one look, an index and a factor rather than a branch.
constexpr std::array<std::uint8_t, 256> TakesLengthOfLetter = [] {
  std::array<std::uint8_t, 256> takes{};
  for (std::size_t c = 0; c < takes.size(); ++c) {
    takes[c] = TypeOfLetter(static_cast<char>(c)).TakesLength ? 1 : 0;
  }
  return takes;
}();

// The type column of `field` written at `at`, where 2 * TypeWidth
// characters may be written; its length is given back.
inline std::size_t PutTypeColumn(char* at, std::size_t codeWidth, const FieldDef& field) {
  std::size_t letter = field.TypeCode.Length();
  char first = field.TypeCode.Room()[0];
  at[0] = letter == 0 ? ' ' : first;
  std::size_t alpha = TakesLengthOfLetter[static_cast<unsigned char>(at[0])];
  static constexpr char Fill[2][TypeWidth] = {{' ', ' ', ' ', ' '}, {'0', '0', '0', '0'}};
  std::memcpy(at + 1, Fill[alpha], TypeWidth);
  std::size_t code = alpha * field.LengthCode.Length();
  std::size_t width = std::max(codeWidth, code);
  std::memcpy(at + 1 + width - code, field.LengthCode.Room(), TypeWidth);
  return letter + width;
}

// Each brace at the places given as the set bits of `braces`, all inside the
// text copied to `text`, becomes its parenthesis.
inline void MendBracesAt(char* text, std::uint64_t braces) {
  for (; braces != 0; braces &= braces - 1) {
    char& c = text[std::countr_zero(braces)];
    c = c == '{' ? '(' : ')';
  }
}

// The type column with what stands around it, as an element line has it
// after the name: "'  { " + TypeCol + " } " in the names form, " }  '" +
// TypeCol + "' " in the types form. The opening texts are OpenWidth
// characters, written as a room of 8 that the column then overwrites; the
// closing ones as a room of 4. The column is made once, in the names line,
// and copied to the types line.
constexpr std::size_t OpenWidth = 5;
constexpr const char* TypeOpen[2] = {"'  { \0\0", " }  '\0\0"};
constexpr const char* TypeClose[2] = {" } \0", "' \0\0"};
constexpr std::size_t CloseWidth[2] = {3, 2};

[[gnu::always_inline]] inline LineEnds PutTypePieces(LineEnds at, const FieldDef& field,
                                                     std::size_t codeWidth) {
  std::memcpy(at.Names, TypeOpen[0], 8);
  std::memcpy(at.Types, TypeOpen[1], 8);
  char* column = at.Names + OpenWidth;
  std::size_t length = PutTypeColumn(column, codeWidth, field);
  std::memcpy(at.Types + OpenWidth, column, TypeWidth);
  at.Names = column + length;
  at.Types += OpenWidth + length;
  std::memcpy(at.Names, TypeClose[0], 4);
  std::memcpy(at.Types, TypeClose[1], 4);
  return {at.Names + CloseWidth[0], at.Types + CloseWidth[1]};
}

// The end of an element line and the field's comment, the same in both
// arrays: "," or " );", and after a comment "  { " (two blanks more after ","
// so that every comment starts in one column), the comment-safe comment and
// " }". The end is written as a room of 8 and the comment as its whole room;
// the lengths are chosen by values, not by branches, whichever fields have
// comments: the end is taken whole before a comment and cut to the end alone
// without one, and the closing " }" is taken only after a comment. The whole
// is at most TailRoom characters.
constexpr const char* Ends[2] = {",    { ", " );  { "};
// The lengths of the ends without and with a comment after them, by the
// line's place.
constexpr std::size_t EndLength[2][2] = {{1, 3}, {7, 7}};
constexpr std::size_t TailRoom = 64;
static_assert(EndLength[1][1] + MaxComment + 2 <= TailRoom);

// A comment the reader found plain (FieldDef::CommentPlain) is copied
// without a look for braces.
template <bool Last>
char* PutLineTail(char* at, const FieldDef& field) {
  const auto& comment = field.FieldComment;
  const std::size_t length = comment.Length();
  std::size_t commented = length == 0 ? 0 : 1;
  std::memcpy(at, Ends[Last], 8);
  at += EndLength[0][Last] + commented * (EndLength[1][Last] - EndLength[0][Last]);
  if (field.CommentPlain) {
    std::memcpy(at, comment.Room(), comment.RoomSize);
  } else {
    char* const copies[] = {at};
    MendBracesAt(at, CopyRoomEitherBits(comment, copies, '{', '}'));
  }
  at += length;
  std::memcpy(at, " }", 2);
  return at + 2 * commented;
}

// The name of the rare field whose name holds a brace, an apostrophe or a
// NUL byte, written at `at` as the array has it: quote-safe in the names
// array, comment-safe in the types array; the end of what was written is
// given back. Its safe form is at most QuotedName characters.
constexpr std::size_t QuotedName = 4 * MaxFieldName;
template <ArrayForm Form>
[[gnu::cold]] char* PutMarkedName(char* at, const FieldDef& field) {
  const auto& name = field.FieldName;
  LineText safe(at, QuotedName);
  if (Form == ArrayForm::Names) {
    AppendQuoteSafe(safe, name.View());
  } else {
    safe.AppendRoom(name);
    MendBracesAt(at, EitherBits(name, '{', '}'));
  }
  return at + safe.Length();
}

// The name of a field in the column of each array, padded to `width`
// characters, written at `at.Names` and at `at.Types`: its whole room is
// copied to both, looked at as it is copied unless the reader found it
// plain (FieldDef::NamePlain). ShortPad blanks are written after each at
// once. The ends of the columns are given back.
constexpr std::size_t ShortPad = 32;
[[gnu::always_inline]] inline LineEnds PutNames(LineEnds at, const FieldDef& field,
                                                std::size_t width) {
  const auto& name = field.FieldName;
  const std::size_t length = name.Length();
  LineEnds end = {at.Names + length, at.Types + length};
  if (field.NamePlain) {
    std::memcpy(at.Names, name.Room(), name.RoomSize);
    std::memcpy(at.Types, name.Room(), name.RoomSize);
  } else if (char* const copies[] = {at.Names, at.Types};
             CopyRoomEitherBits(name, copies, '{', '}', '\'', '\0') != 0) [[unlikely]] {
    end = {PutMarkedName<ArrayForm::Names>(at.Names, field),
           PutMarkedName<ArrayForm::Types>(at.Types, field)};
  }
  // The column is counted in the name's own characters, as every column
  // is: a name made longer by its safe form takes fewer blanks, none past it.
  std::size_t pad = width - std::min(length, width);
  std::memset(end.Names, ' ', ShortPad);
  std::memset(end.Types, ' ', ShortPad);
  return {end.Names + pad, end.Types + pad};
}

template <ArrayForm Form>
char* PutLead(char* at, std::size_t i, char keyMark) {
  constexpr bool Names = Form == ArrayForm::Names;
  const Lead& lead = Names ? NamesLeads[i] : TypesLeads[i];
  std::memcpy(at, lead.data(), lead.size());
  at[KeyMarkPlace] = keyMark;
  return at + LeadLength + (Names ? NamesNameOpen : TypesNameOpen).size();
}

// The two element lines of field `i`, written whole at `at.Names` and at
// `at.Types`: the lead with the key mark, the name in its column, the type
// piece and the tail, each copied as its whole room and taking its own
// length. The name is looked at and the type column made once for both,
// and the tail, the same in both, is copied from the names line to the
// types line. The ends of both lines are given back.
template <bool Last>
LineEnds PutElementLines(LineEnds at, const FieldDef& field, std::size_t i, char keyMark,
                         std::size_t width, std::size_t codeWidth) {
  at = PutNames({PutLead<ArrayForm::Names>(at.Names, i, keyMark),
                 PutLead<ArrayForm::Types>(at.Types, i, keyMark)},
                field, width);
  at = PutTypePieces(at, field, codeWidth);
  char* names = at.Names;
  char* tail = names;
  names = PutLineTail<Last>(names, field);
  std::memcpy(at.Types, tail, TailRoom);
  return {names, at.Types + (names - tail)};
}

// The name column is as wide as the longest first word of the block's
// lines, a word of at most MaxWordLength characters, so ShortPad blanks pad
// any name. What the whole rooms write past an element line stays inside
// the room a line of the declarations' buffer has, and the line is cut to
// its longest length as it is taken.
static_assert(MaxWordLength <= ShortPad);
constexpr std::size_t ElementRoom = LeadLength + 2 + QuotedName + ShortPad + OpenWidth + 8 + 4 + 8 +
                                    BoundedString<MaxComment>::RoomSize + 2 + TailRoom;
static_assert(ElementRoom <= LineText::Room);

// The element lines of the types array are written with those of the names
// array, field by field, into a block of their own that follows the names
// array once that is done. A line of it is at most TypesLine characters
// with its line end (its name column at most MaxWordLength), never cut, and
// the last one has the room of a line after it.
constexpr std::size_t TypesLine = LeadLength + 2 + MaxWordLength + OpenWidth + TypeWidth +
                                  CloseWidth[1] + EndLength[1][1] + MaxComment + 2 +
                                  OutLineEnd.size();
static_assert(TypesLine <= LineText::MaxLength + OutLineEnd.size());
using TypesBlock = std::array<char, MaxFields * TypesLine + LineText::Room>;

// The columns' widths: the name column is as wide as the longest first word
// of the block's lines, the code's as its longest code, MaxLengthWidth,
// which is at most CodeWidth as well; the room of a column is not left
// whatever it holds.
struct ColumnWidths {
  std::size_t Name;
  std::size_t Code;
};

template <bool Last>
char* WriteElementLine(const TableDef& table, std::size_t i, char keyMark, ColumnWidths widths,
                       char* types, DeclarationFile& out) {
  LineText line = StartLine(out);
  char* start = line.End();
  LineEnds ends =
      PutElementLines<Last>({start, types}, table.Field(i), i, keyMark, widths.Name, widths.Code);
  line.Grow(static_cast<std::size_t>(ends.Names - start));
  EndLine(out, line);
  std::memcpy(ends.Types, OutLineEnd.data(), OutLineEnd.size());
  return ends.Types + OutLineEnd.size();
}

// The element lines of both arrays: those of the names array into the
// declarations, those of the types array into `types`; the end of those is
// given back. The lines of every field but the last end in ","; the last
// one's, taken apart, in " );".
char* WriteElementLines(const TableDef& table, char* types, DeclarationFile& out) {
  const KeyMarks keys = KeyMarksOf(table);
  const ColumnWidths widths = {std::min<std::size_t>(table.MaxNameWidth, MaxWordLength),
                               std::min<std::size_t>(table.MaxLengthWidth, CodeWidth)};
  const std::size_t count = table.FieldCount;
  if (count == 0) return types;
  for (std::size_t i = 1; i < count; ++i) {
    types = WriteElementLine<false>(table, i, keys[i], widths, types, out);
  }
  return WriteElementLine<true>(table, count, keys[count], widths, types, out);
}

// The first line of an array; the table name goes in twice, as its whole
// room, and the texts around it as copies of their own fixed lengths.
[[gnu::always_inline]] inline void WriteArrayHeader(const TableDef& table, std::string_view header,
                                                    DeclarationFile& out) {
  LineText line = StartLine(out);
  line.Append("  ");
  AppendTableName(line, table.TableName);
  line.Append(header);
  AppendTableName(line, table.TableName);
  line.Append("TblFldCntC] of NameString = ");
  EndLine(out, line);
}

}  // namespace

void WriteFieldArrays(const TableDef& table, DeclarationFile& out) {
  TypesBlock types;
  WriteArrayHeader(table, "TblFldNames : Array[1..", out);
  const char* end = WriteElementLines(table, types.data(), out);
  WriteBlankLine(out);
  WriteArrayHeader(table, "TblFldTypes: Array[1..", out);
  out.Buffer.Put(std::string_view(types.data(), static_cast<std::size_t>(end - types.data())),
                 WriteThrough{out});
  WriteBlankLine(out);
}
