// SPDX-License-Identifier: MIT
#include "field_types/field_types.h"

namespace {

// The types a definition without a LEVEL writes are those of the first format.
constexpr bool DefinableAreTheFirstLevel() {
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    if (FieldTypes[i].Definable != (FieldTypes[i].Level == FirstLevel)) return false;
  }
  return true;
}
static_assert(DefinableAreTheFirstLevel());

// Every type's level is a format's, and every length range fits a size byte
// (a BLOB's with its 10 bytes).
constexpr bool TypesAddUp() {
  for (std::size_t i = 0; i < FieldTypeCount; ++i) {
    const FieldType& type = FieldTypes[i];
    if (FindLevel(type.Level) == nullptr) return false;
    if (type.TakesLength && RecordBytes(type, type.MaxLength) > 255) return false;
    if (!type.TakesLength && (type.MinLength != 0 || type.MaxLength != 0)) return false;
  }
  return true;
}
static_assert(TypesAddUp());

}  // namespace

char TypeLetter(TableFieldType code) {
  const FieldType& type = TypeOfCode(code);
  return type.Letter != 0 ? type.Letter : '?';
}

std::string_view TypeName(TableFieldType code) {
  const FieldType& type = TypeOfCode(code);
  return type.Letter != 0 ? type.Name : "unknown";
}
