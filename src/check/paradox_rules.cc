// SPDX-License-Identifier: MIT
#include "check/paradox_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "text/name_key.h"
#include "text/text_ops.h"

namespace {

using Warnings = std::vector<Warning>;
using FieldName = BoundedString<MaxFieldName>;

// "Key NAME of table TABLE", "Field NAME of table TABLE": made only for a
// warning, since nearly every key and field keeps every rule.
std::string Named(std::string_view what, std::string_view name, const TableDef& table) {
  std::string text(what);
  text += ' ';
  text += name;
  text += OfTable(table.TableName);
  return text;
}

// The key list, as resolved when the table was written: the first fields in
// order, each once, at most 16.
void CheckKeys(const TableDef& table, Warnings& warnings) {
  std::array<bool, MaxFields + 1> named{};
  std::size_t place = 0;
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    std::size_t j = table.KeyFieldList[k - 1];
    bool twice = named[j];
    bool tooMany = !twice && place == MaxParadoxKeys;
    bool misplaced = !twice && j != place + 1;
    if (!twice) {
      named[j] = true;
      ++place;
    }
    if (!twice && !tooMany && !misplaced) continue;
    std::int64_t line = table.KeyLines[k - 1];
    std::string key = Named("Key", table.Field(j).FieldName, table);
    if (twice) {
      AddWarning(warnings, WarningKind::Rule, line,
                 {key, ": named twice, but a Paradox key holds each field once"});
      continue;
    }
    if (tooMany) {
      AddWarning(warnings, WarningKind::Rule, line,
                 {key, ": the 17th key field, but a Paradox primary key has at most 16 fields"});
    }
    if (misplaced) {
      AddWarning(
          warnings, WarningKind::Rule, line,
          {key, ": it is field ", std::to_string(j),
           ", but a Paradox primary key is the table's first fields in order, so this key must "
           "be field ",
           std::to_string(place)});
    }
  }
}

// The field names hashed ignoring letter case into a table of field numbers
// twice as large as the fields can be: a table of many fields is checked in
// one pass, not every pair. Each name is kept at its first field.
constexpr std::size_t NameSlots = 2 * MaxFields;

// True when the name of field `j` was cut to 25 characters.
bool NameCut(const TableDef& table, std::size_t j) {
  if (table.Field(j).FieldName.Length() < MaxFieldName) return false;
  std::int64_t line = table.FieldLine(j);
  return std::any_of(table.Drops.begin(), table.Drops.end(), [line](const LineDrops& drops) {
    return drops.Line == line && (drops.What & FieldNameOver25) != 0;
  });
}

// Field names unique ignoring letter case, also in the form cut to 25 that
// the declarations keep (a name over 25 is one of the drops).
void CheckFieldNames(const TableDef& table, Warnings& warnings) {
  std::array<std::uint8_t, NameSlots> slots{};
  for (std::size_t j = 1; j <= table.FieldCount; ++j) {
    const FieldDef& field = table.Field(j);
    std::size_t at = NameHash(field.FieldName) % NameSlots;
    while (slots[at] != 0) {
      const FieldDef& other = table.Field(slots[at]);
      if (SameName(other.FieldName, field.FieldName)) {
        bool cuts = NameCut(table, j) || NameCut(table, slots[at]);
        AddWarning(warnings, WarningKind::Rule, table.FieldLine(j),
                   {"Field ", field.FieldName, " of table ", table.TableName,
                    ": the same name as field ", std::to_string(slots[at]), " (", other.FieldName,
                    ")", cuts ? " once cut to 25 characters" : "",
                    ", ignoring letter case, but Paradox needs field names that differ"});
        break;
      }
      at = (at + 1) % NameSlots;
    }
    if (slots[at] == 0) slots[at] = static_cast<std::uint8_t>(j);
  }
}

void CheckRecordSize(const TableDef& table, std::int64_t endLine, Warnings& warnings) {
  std::size_t size = 0;
  for (std::size_t j = 1; j <= table.FieldCount; ++j) size += FieldSize(table.Field(j));
  if (size > MaxParadoxRecord) {
    AddWarning(warnings, WarningKind::Rule, endLine,
               {"Table ", table.TableName, ": the record is ", std::to_string(size),
                " bytes, but a Paradox record holds at most 4090 (a 4 KiB block less its 6-byte "
                "header)"});
  }
}

void CheckTableName(const TableDef& table, Warnings& warnings) {
  std::size_t length = table.TableName.Length();
  if (length == 0) {
    AddWarning(
        warnings, WarningKind::Rule, table.NameLine,
        {"Table without a name: a Paradox table is named by its file, which needs a name of 1 "
         "to 8 characters"});
  } else if (length > MaxParadoxTableName) {
    bool cut = !table.Drops.empty() && (table.Drops.front().What & TableNameOver78) != 0;
    AddWarning(
        warnings, WarningKind::Rule, table.NameLine,
        {"Table ", table.TableName, ": the name is ", cut ? "over 78" : std::to_string(length),
         " characters, but a Paradox table is named by its file, at most 8 characters"});
  }
}

// Where a noted line stands, as its warnings name it.
std::string DropPlace(const TableDef& table, const LineDrops& drops) {
  switch (drops.Kind) {
    case DropLine::Name:
      return "NAME line" + OfTable(table.TableName);
    case DropLine::Index:
      return "INDEX line" + OfTable(table.TableName);
    case DropLine::Field:
      break;
  }
  return "Field " + std::string(drops.Subject.View()) + OfTable(table.TableName);
}

// What each kind of drop says, in the order the bits go.
struct DropText {
  TextDrop Bit;
  std::string_view Text;
};

constexpr DropText DropTexts[] = {
    {LineOver255, "the line is over 255 characters, and the rest of it is not read"},
    {WordsOver20, "more than 20 words on the line, and those after the 20th are lost"},
    {WordOver31, "a word over 31 characters, cut to 31"},
    {CommentOver49, "the comment is over 49 characters, and the declarations keep its first 49"},
    {TableNameOver78, "the table name is over 78 characters, and it is cut to 78"},
    {TitleCut, "the title is cut at the banner's end, where 42 characters of the description fit"},
    {KeyNameOver25,
     "a key name over 25 characters, of which only the first 25 are compared with the field "
     "names"},
    {TabInLine, "a tab, which does not separate words as a blank does"},
    {FieldNameOver25,
     "the name is over 25 characters, which Paradox does not allow, and the declarations keep "
     "its first 25"},
};

void ReportDrops(const TableDef& table, Warnings& warnings) {
  for (const LineDrops& drops : table.Drops) {
    std::string place = DropPlace(table, drops);
    for (const DropText& drop : DropTexts) {
      if ((drops.What & drop.Bit) == 0) continue;
      bool named = drop.Bit == KeyNameOver25;
      AddWarning(warnings, WarningKind::Rule, drops.Line,
                 {place, ": ", drop.Text, named ? " (" : "", named ? drops.Subject.View() : "",
                  named ? ")" : ""});
    }
  }
}

}  // namespace

// The bytes a field of each type takes in a record; an A field takes its
// length instead, which the others have none of.
constexpr std::array<std::uint8_t, 256> FixedSizes = [] {
  std::array<std::uint8_t, 256> sizes{};
  sizes['D'] = 4;
  sizes['S'] = 2;
  sizes['N'] = 8;
  sizes['$'] = 8;
  return sizes;
}();

std::size_t FieldSize(const FieldDef& field) {
  // Counted without a branch on the type, whose letters follow one another
  // in no order a guess could foresee: a table read without fault keeps an
  // A field's length in decimal digits, and every other field no length.
  auto type = static_cast<unsigned char>(field.TypeCode.Empty() ? ' ' : field.TypeCode[0]);
  std::string_view digits = field.LengthCode.View();
  std::size_t length = 0;
  for (std::size_t i = 0; i < BoundedString<3>::MaxLength; ++i) {
    std::size_t digit = i < digits.size() && IsDigit(digits[i]) ? digits[i] - '0' : 10;
    length = digit < 10 ? length * 10 + digit : length;
  }
  return FixedSizes[type] + (type == 'A' ? length : 0);
}

std::vector<Warning> CheckParadoxRules(const TableDef& table, std::int64_t endLine, bool complete) {
  Warnings warnings;
  ReportDrops(table, warnings);
  if (complete) {
    CheckTableName(table, warnings);
    CheckKeys(table, warnings);
    CheckFieldNames(table, warnings);
    CheckRecordSize(table, endLine, warnings);
  }
  SortByLine(warnings);
  return warnings;
}
