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

Str255 TypeColumn(const TableDef& table, const FieldDef& field) {
  Str255 column(field.TypeCode);
  if (field.TypeCode == "A") {
    while (column.Length() + field.LengthCode.Length() < 1u + table.MaxLengthWidth) {
      column.Append('0');
    }
    column.Append(field.LengthCode);
  } else {
    column.AppendFill(' ', table.MaxLengthWidth);
  }
  return column;
}

void WriteElementLine(const TableDef& table, std::size_t i, ArrayForm form, DeclarationFile& out) {
  const FieldDef& field = table.Field(i);
  Str255 line(i == 1 ? "        ( " : "          ");
  line.Append("{");
  line.Append(NumStr(static_cast<long long>(i), 3, ' '));
  line.Append(" }  ");
  if (IsKey(table, i)) line[14] = '*';

  Str255 nameColumn = PadRight(field.FieldName, table.MaxNameWidth);
  Str255 typeColumn = TypeColumn(table, field);
  if (form == ArrayForm::Names) {
    line.Append("'");
    line.Append(QuoteSafe(nameColumn));
    line.Append("'  { ");
    line.Append(typeColumn);
    line.Append(" } ");
  } else {
    line.Append("{ ");
    line.Append(CommentSafe(nameColumn));
    line.Append(" }  '");
    line.Append(typeColumn);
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
