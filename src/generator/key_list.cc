// SPDX-License-Identifier: MIT
#include "generator/key_list.h"

#include "text/text_ops.h"

void WriteKeyList(const TableDef& table, DeclarationFile& out) {
  if (table.KeyCount == 0) return;
  LineText line = StartLine(out);
  line.Append("  ");
  AppendTableName(line, table.TableName);
  line.Append("TblPKL      : Array[1..");
  AppendTableName(line, table.TableName);
  line.Append("TblPkCntC] of Word = (");
  // The list is never cut: an entry that would pass 255 characters starts a
  // continuation line of 8 blanks. Each entry's number is written straight
  // into the line.
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    const std::uint8_t field = table.KeyFieldList[k - 1];
    const bool last = k == table.KeyCount;
    if (line.Length() + DecimalLength(field) + (last ? 2 : 1) > LineText::MaxLength) {
      EndLine(out, line);
      line = StartLine(out);
      line.AppendFill(' ', 8);
    }
    AppendNumStr(line, field, 0, ' ');
    if (last) {
      line.Append(");");
    } else {
      line.Append(',');
    }
  }
  EndLine(out, line);
  WriteBlankLine(out);
}
