// SPDX-License-Identifier: MIT
#include "reader/key_resolution.h"

#include <cstdint>

#include "reader/diagnostics.h"
#include "text/eight_chars.h"
#include "text/text_ops.h"

namespace {

using FieldName = BoundedString<MaxFieldName>;

// The last eight characters of a name of a given length (all of a shorter
// one): where they begin in the name's room, and which of the eight are the
// name's.
struct NameTail {
  std::size_t At;
  std::uint64_t Mask;
};

NameTail TailOf(std::size_t length) {
  if (length >= 8) return {length - 8, ~std::uint64_t{0}};
  return {0, (std::uint64_t{1} << (8 * length)) - 1};
}

// Those characters as one case-folded word (CaseFolded). Eight characters
// from `At` lie inside the name's room of 25, whatever its own length; those
// past it are unset and masked off.
std::uint64_t FoldedTail(const FieldName& name, NameTail tail) {
  return CaseFolded(EightChars(name.Room() + tail.At)) & tail.Mask;
}

// The number of the last field whose name equals `request` ignoring letter
// case, 0 for none. Each name is first compared with the request by its last
// eight characters, taken as one word from where the request's begin, then
// by its length, then letter by letter: nearly every name already differs in
// the word, so the lengths and the letters are compared only for the match.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
std::size_t MatchingField(const TableDef& table, const FieldName& request) {
  const NameTail tail = TailOf(request.Length());
  const std::uint64_t key = FoldedTail(request, tail);
  for (std::size_t j = table.FieldCount; j >= 1; --j) {
    const FieldName& name = table.Field(j).FieldName;
    if (FoldedTail(name, tail) == key && name.Length() == request.Length() &&
        EqualUpper(name, request)) {
      return j;
    }
  }
  return 0;
}

}  // namespace

void ResolveKeys(TableReading& reading) {
  TableDef& table = reading.Table;
  if (table.IndexRequestCount == 0) return;
  table.KeyCount = 0;
  for (std::size_t i = 1; i <= table.IndexRequestCount; ++i) {
    const auto& request = table.IndexRequests[i - 1];
    // From the last field down: of several fields whose names differ only in
    // letter case, the last one is the key.
    std::size_t match = MatchingField(table, request);
    if (match != 0) {
      ++table.KeyCount;
      table.KeyFieldList[table.KeyCount - 1] = static_cast<std::uint8_t>(match);
      continue;
    }
    KeyNotFound(reading.Reader.Report, reading.Reader.LineNumber.Value(), request);
  }
}
