// SPDX-License-Identifier: MIT
#include "generator/field_arrays.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

enum class ArrayForm { Names, Types };

// Which field numbers are keys, found once per table rather than by a walk of
// the key list on every element line. A list entry is a byte, so every entry
// has its place.
using KeyMarks = std::array<bool, 256>;

KeyMarks KeyMarksOf(const TableDef& table) {
  KeyMarks marks{};
  for (std::size_t k = 0; k < table.KeyCount; ++k) marks[table.KeyFieldList[k]] = true;
  return marks;
}

// The type column, put straight into the line: the letter, then for "A" the
// length code with zeros in front up to MaxLengthWidth characters, for any
// other type MaxLengthWidth blanks. A length code has at most three
// characters: the three places after the letter are filled with zeros or
// blanks at once, and the code's room of three is copied over the last of
// them at once (what stands past the code falls after the column, where the
// next piece goes). The letter decides the fill and the code's length by a
// choice of values, not by a branch: the types of the fields and the lengths
// of the codes follow no order to be guessed.
void AppendTypeColumn(LineText& line, const TableDef& table, const FieldDef& field) {
  char* at = line.End();
  std::size_t letter = field.TypeCode.Length();
  at[0] = letter == 0 ? ' ' : field.TypeCode[0];
  // 1 for "A", 0 for any other type: an index and a factor, not a branch.
  std::size_t alpha = at[0] == 'A' ? 1 : 0;
  constexpr char Fill[2] = {' ', '0'};
  std::fill_n(at + 1, 3, Fill[alpha]);
  std::size_t code = alpha * field.LengthCode.Length();
  std::size_t width = std::max<std::size_t>(table.MaxLengthWidth, code);
  std::memcpy(at + 1 + width - code, field.LengthCode.Room(), 3);
  line.Grow(letter + width);
}

void WriteElementLine(const TableDef& table, std::size_t i, bool key, ArrayForm form,
                      DeclarationFile& out) {
  const FieldDef& field = table.Field(i);
  // Every piece goes straight into the line as it is made, and the line is
  // made where it is written from: the number, the safe name and comment and
  // the type column have no texts of their own that would be copied again.
  LineText line = StartLine(out);
  line.Append(i == 1 ? "        ( {" : "          {");
  AppendNumStr(line, static_cast<long long>(i), 3, ' ');
  line.Append(" }  ");
  if (key) line[14] = '*';

  if (form == ArrayForm::Names) {
    line.Append("'");
    AppendQuoteSafe(line, field.FieldName, table.MaxNameWidth);
    line.Append("'  { ");
    AppendTypeColumn(line, table, field);
    line.Append(" } ");
  } else {
    line.Append("{ ");
    AppendCommentSafe(line, field.FieldName, table.MaxNameWidth);
    line.Append(" }  '");
    AppendTypeColumn(line, table, field);
    line.Append("' ");
  }
  // The two ends are put apart, each at its own fixed length.
  bool last = i == table.FieldCount;
  if (last) {
    line.Append(" );");
  } else {
    line.Append(",");
  }
  if (!field.FieldComment.Empty()) {
    if (!last) line.Append("  ");
    line.Append("  { ");
    AppendCommentSafe(line, field.FieldComment);
    line.Append(" }");
  }
  EndLine(out, line);
}

void WriteArray(const TableDef& table, const KeyMarks& keys, std::string_view header,
                ArrayForm form, DeclarationFile& out) {
  const std::string_view p = table.TableName;
  LineText line = StartLine(out);
  line.Append("  ");
  line.Append(p);
  line.Append(header);
  line.Append(p);
  line.Append("TblFldCntC] of NameString = ");
  EndLine(out, line);
  for (std::size_t i = 1; i <= table.FieldCount; ++i) {
    WriteElementLine(table, i, keys[i], form, out);
  }
  WriteBlankLine(out);
}

}  // namespace

void WriteFieldArrays(const TableDef& table, DeclarationFile& out) {
  const KeyMarks keys = KeyMarksOf(table);
  WriteArray(table, keys, "TblFldNames : Array[1..", ArrayForm::Names, out);
  WriteArray(table, keys, "TblFldTypes: Array[1..", ArrayForm::Types, out);
}
