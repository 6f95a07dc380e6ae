// SPDX-License-Identifier: MIT
#include "reader/table_header.h"

#include "text/text_ops.h"

bool IsPascalIdentifier(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool ok = IsLetter(c) || c == '_' || (i > 0 && IsDigit(c));
    if (!ok) return false;
  }
  return true;
}

void StartTable(TableReading& run) {
  TableDef& table = run.Table;
  Str255& params = run.Reader.Params;
  if (run.BlockState == Block::InTable) {
    run.BlockState = Block::Idle;
    run.ErrorCode = NameBeforeEnd;
    return;
  }
  run.BlockState = Block::InTable;

  int n = ScanFor(params, 1, ' ') - 1;
  if (n <= 0) n = static_cast<int>(params.Length());
  table.TableName = params.View().substr(0, static_cast<std::size_t>(n));

  table.SaveAll = false;
  table.FieldCount = 0;
  table.KeyCount = 0;
  table.IndexRequestCount = 0;
  table.Terminated = false;
  table.Generated = false;
  run.ErrorCode = NoDiagnostic;

  int m = ScanPast(params, static_cast<std::uint8_t>(n + 1), ' ') - 1;
  if (m <= 0) m = static_cast<int>(params.Length());
  params = params.View().substr(static_cast<std::size_t>(m));

  table.BannerLine = "{";
  table.BannerLine.Append(FillStr('-', 76));
  table.BannerLine.Append("}");

  // The title covers positions 19 to 77 at most: position 78 always keeps the
  // closing brace, or the comment would swallow the declarations after it.
  Str255 title(" Paradox Table - ");
  title.Append(params);
  title.Append(" ");
  for (std::size_t i = 0; i < title.Length() && 18 + i < 77; ++i)
    table.BannerLine[18 + i] = title[i];

  if (!IsPascalIdentifier(table.TableName)) {
    run.ErrorCode = InvalidTableName;
  } else if (HasTableName(run.GeneratedNames, table.TableName)) {
    // Pascal ignores letter case: the block would declare the same identifiers.
    run.ErrorCode = TableNameUsed;
  }
}

void AddIndexRequests(TableReading& run) {
  TableDef& table = run.Table;
  if (run.BlockState != Block::InTable) {
    run.ErrorCode = IndexOutsideTable;
    return;
  }
  SplitWords(run.Words, run.Reader.Params);
  for (std::uint8_t i = 1; i <= run.Words.WordCount; ++i) {
    if (table.IndexRequestCount == MaxIndexRequests) {
      run.ErrorCode = TooManyKeys;
      return;
    }
    ++table.IndexRequestCount;
    table.KeyFieldList[table.IndexRequestCount - 1] = 0;
    table.IndexRequests[table.IndexRequestCount - 1] = run.Words(i);
  }
}
