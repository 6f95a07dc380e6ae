// SPDX-License-Identifier: MIT
#include "reader/key_resolution.h"

#include <cstdint>

#include "reader/diagnostics.h"
#include "text/name_key.h"

void ResolveKeys(TableReading& reading) {
  TableDef& table = reading.Table;
  if (table.IndexRequestCount == 0) return;
  table.KeyCount = 0;
  // The lines are those the run noted, for the checks of the table.
  const bool lines = reading.NoteHeaderLines;
  // The fields are chained by the lengths of their names once for all the
  // requests: each looks only at the fields of its length.
  auto fieldName = [&table](std::size_t j) -> const auto& {
    return table.Field(j).FieldName;
  };
  NamesByLength<MaxFieldName, MaxFields> fields;
  ChainByLength(fields, table.FieldCount, fieldName);
  for (std::size_t i = 1; i <= table.IndexRequestCount; ++i) {
    const auto& request = table.IndexRequests[i - 1];
    // From the last field down: of several fields whose names differ only in
    // letter case, the last one is the key.
    std::size_t match = LastSameName(fields, fieldName, request);
    if (match != 0) {
      ++table.KeyCount;
      table.KeyFieldList[table.KeyCount - 1] = static_cast<std::uint8_t>(match);
      if (lines) table.KeyLines[table.KeyCount - 1] = table.IndexLines[i - 1];
      continue;
    }
    KeyNotFound(reading.Reader.Report, table.IndexLines[i - 1], request);
  }
}
