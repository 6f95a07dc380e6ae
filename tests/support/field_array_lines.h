// SPDX-License-Identifier: MIT
// The fields a declaration file's field-name array holds, read back from
// its element lines: each name without its padding, and its type column
// ("N", "A30"; an A field's length without the zeros put before it). For
// the round trip of a table through --describe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DeclaredField {
  std::string Name;
  std::string Type;
  bool Key = false;  // marked * in the element line's lead
  friend bool operator==(const DeclaredField&, const DeclaredField&) = default;
};

// The fields of the first table's TblFldNames array in `declarations`;
// names are taken as written between the quotes (no quote in them).
std::vector<DeclaredField> DeclaredFields(std::string_view declarations);

// A declared field, as DeclaredFields gives it.
DeclaredField Declared(std::string name, std::string type, bool key = false);
