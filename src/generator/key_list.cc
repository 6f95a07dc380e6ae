#include "generator/key_list.h"

#include "reader/diagnostics.h"
#include "text/text_ops.h"

void ResolveKeys(TableDef& table, Console& screen) {
  if (table.IndexRequestCount == 0) return;
  table.KeyCount = 0;
  for (std::size_t i = 1; i <= table.IndexRequestCount; ++i) {
    const auto& request = table.IndexRequests[i - 1];
    // From the last field down: of several fields whose names differ only in
    // letter case, the last one is the key. The names are compared letter by
    // letter, without upper-cased copies of either.
    std::size_t match = 0;
    for (std::size_t j = table.FieldCount; j >= 1 && match == 0; --j) {
      if (EqualUpper(table.Field(j).FieldName, request)) match = j;
    }
    if (match != 0) {
      ++table.KeyCount;
      table.KeyFieldList[table.KeyCount - 1] = static_cast<std::uint8_t>(match);
      continue;
    }
    WriteKeyNotFound(screen, request);
  }
}

void WriteKeyList(const TableDef& table, DeclarationFile& out) {
  if (table.KeyCount == 0) return;
  const std::string_view p = table.TableName;
  Str255 line("  ");
  line.Append(p);
  line.Append("TblPKL      : Array[1..");
  line.Append(p);
  line.Append("TblPkCntC] of Word = (");
  // The list is never cut: an entry that would pass 255 characters starts a
  // continuation line of 8 blanks.
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    Str255 entry = NumStr(table.KeyFieldList[k - 1], 0, ' ');
    entry.Append(k < table.KeyCount ? "," : ");");
    if (line.Length() + entry.Length() > 255) {
      WriteOutLine(out, line);
      line = FillStr(' ', 8);
    }
    line.Append(entry);
  }
  WriteOutLine(out, line);
  WriteBlankLine(out);
}
