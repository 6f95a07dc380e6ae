// SPDX-License-Identifier: MIT
#include "generator/key_list.h"

#include "text/text_ops.h"

void WriteKeyList(const TableDef& table, DeclarationFile& out) {
  if (table.KeyCount == 0) return;
  const std::string_view p = table.TableName;
  LineText line = StartLine(out);
  line.Append("  ");
  line.Append(p);
  line.Append("TblPKL      : Array[1..");
  line.Append(p);
  line.Append("TblPkCntC] of Word = (");
  // The list is never cut: an entry that would pass 255 characters starts a
  // continuation line of 8 blanks.
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    Str255 entry = NumStr(table.KeyFieldList[k - 1], 0, ' ');
    entry.Append(k < table.KeyCount ? "," : ");");
    if (line.Length() + entry.Length() > LineText::MaxLength) {
      EndLine(out, line);
      line = StartLine(out);
      line.AppendFill(' ', 8);
    }
    line.Append(entry);
  }
  EndLine(out, line);
  WriteBlankLine(out);
}
