// SPDX-License-Identifier: MIT
#include "reader/key_resolution.h"

#include "reader/diagnostics.h"
#include "text/text_ops.h"

void ResolveKeys(TableReading& reading) {
  TableDef& table = reading.Table;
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
    WriteKeyNotFound(reading.Screen, request);
    LogKeyNotFound(reading.Reader.Faults, reading.Reader.LineNumber, request);
  }
}
