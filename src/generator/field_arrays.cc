#include "generator/field_arrays.h"

#include "generator/pascal_text.h"
#include "text/text_ops.h"

namespace {

enum class ArrayForm { Names, Types };

bool IsKey(const TableDef& table, std::size_t field) {
  for (std::size_t k = 0; k < table.KeyCount; ++k) {
    if (table.KeyFieldList[k] == field) return true;
  }
  return false;
}

// The type column, put straight into the line: the letter, then for "A" the
// length code with zeros in front up to MaxLengthWidth characters, for any
// other type MaxLengthWidth blanks.
void AppendTypeColumn(Str255& line, const TableDef& table, const FieldDef& field) {
  // The code is one letter: put as a character, not copied as a text.
  if (!field.TypeCode.Empty()) line.Append(field.TypeCode[0]);
  if (field.TypeCode == "A") {
    // Seldom more than one zero: put one by one rather than filled.
    for (std::size_t used = field.TypeCode.Length() + field.LengthCode.Length();
         used < 1u + table.MaxLengthWidth; ++used) {
      line.Append('0');
    }
    line.Append(field.LengthCode);
  } else {
    line.AppendFill(' ', table.MaxLengthWidth);
  }
}

// The blanks that pad the field name out to the name column. Padding comes
// after the name is made safe: a blank needs no quoting and is no brace.
void AppendNamePadding(Str255& line, const TableDef& table, const FieldDef& field) {
  if (field.FieldName.Length() < table.MaxNameWidth) {
    line.AppendFill(' ', table.MaxNameWidth - field.FieldName.Length());
  }
}

void WriteElementLine(const TableDef& table, std::size_t i, ArrayForm form, DeclarationFile& out) {
  const FieldDef& field = table.Field(i);
  Str255 line(i == 1 ? "        ( " : "          ");
  line.Append("{");
  line.Append(NumStr(static_cast<long long>(i), 3, ' '));
  line.Append(" }  ");
  if (IsKey(table, i)) line[14] = '*';

  // The name and type columns go into the line as they are made, without
  // texts of their own that would be copied again.
  if (form == ArrayForm::Names) {
    line.Append("'");
    line.Append(QuoteSafe(field.FieldName));
    AppendNamePadding(line, table, field);
    line.Append("'  { ");
    AppendTypeColumn(line, table, field);
    line.Append(" } ");
  } else {
    line.Append("{ ");
    line.Append(CommentSafe(field.FieldName));
    AppendNamePadding(line, table, field);
    line.Append(" }  '");
    AppendTypeColumn(line, table, field);
    line.Append("' ");
  }
  bool last = i == table.FieldCount;
  line.Append(last ? " );" : ",");
  if (!field.FieldComment.Empty()) {
    if (!last) line.Append("  ");
    line.Append("  { ");
    line.Append(CommentSafe(field.FieldComment));
    line.Append(" }");
  }
  WriteOutLine(out, line);
}

void WriteArray(const TableDef& table, std::string_view header, ArrayForm form,
                DeclarationFile& out) {
  const std::string_view p = table.TableName;
  Str255 line("  ");
  line.Append(p);
  line.Append(header);
  line.Append(p);
  line.Append("TblFldCntC] of NameString = ");
  WriteOutLine(out, line);
  for (std::size_t i = 1; i <= table.FieldCount; ++i) WriteElementLine(table, i, form, out);
  WriteBlankLine(out);
}

}  // namespace

void WriteFieldArrays(const TableDef& table, DeclarationFile& out) {
  WriteArray(table, "TblFldNames : Array[1..", ArrayForm::Names, out);
  WriteArray(table, "TblFldTypes: Array[1..", ArrayForm::Types, out);
}
