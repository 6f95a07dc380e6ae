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
  for (std::size_t i = 1; i <= table.IndexRequestCount; ++i) {
    const auto& request = table.IndexRequests[i - 1];
    // From the last field down: of several fields whose names differ only in
    // letter case, the last one is the key.
    std::size_t match = LastSameName(
        table.FieldCount,
        [&table](std::size_t j) -> const auto& { return table.Field(j).FieldName; }, request);
    if (match != 0) {
      ++table.KeyCount;
      table.KeyFieldList[table.KeyCount - 1] = static_cast<std::uint8_t>(match);
      if (lines) table.KeyLines[table.KeyCount - 1] = table.IndexLines[i - 1];
      continue;
    }
    KeyNotFound(reading.Reader.Report, table.IndexLines[i - 1], request);
  }
}
