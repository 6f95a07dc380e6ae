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
                 {key, ": the ", std::to_string(MaxParadoxKeys + 1),
                  "th key field, but a Paradox primary key has at most ",
                  std::to_string(MaxParadoxKeys), " fields"});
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
                    ")", cuts ? " once cut to " + std::to_string(MaxFieldName) + " characters" : "",
                    ", ignoring letter case, but Paradox needs field names that differ"});
        break;
      }
      at = (at + 1) % NameSlots;
    }
    if (slots[at] == 0) slots[at] = static_cast<std::uint8_t>(j);
  }
}

// The format the table is checked by: the one its LEVEL names, and without
// one the first, whose limits Paradox for DOS keeps.
const TableLevel& FormatOf(const TableDef& table) {
  const TableLevel* format = FindLevel(table.Level);
  return format != nullptr ? *format : *FindLevel(FirstLevel);
}

void CheckRecordSize(const TableDef& table, std::int64_t endLine, Warnings& warnings) {
  std::size_t size = 0;
  for (std::size_t j = 1; j <= table.FieldCount; ++j) size += FieldSize(table.Field(j));
  const TableLevel& format = FormatOf(table);
  if (size > MaxRecordSize(format)) {
    AddWarning(warnings, WarningKind::Rule, endLine,
               {"Table ", table.TableName, ": the record is ", std::to_string(size),
                " bytes, but a Paradox record holds at most ",
                std::to_string(MaxRecordSize(format)), " (a ", std::to_string(format.LargestBlock),
                " KiB block less its ", std::to_string(BlockHeaderSize), "-byte header)"});
  }
}

// A key's fields together take at most a third of the format's largest
// block, and none of them is a BLOB, whose value is not in the record.
void CheckKeySize(const TableDef& table, Warnings& warnings) {
  std::array<bool, MaxFields + 1> counted{};
  std::size_t size = 0;
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    std::size_t j = table.KeyFieldList[k - 1];
    if (counted[j]) continue;
    counted[j] = true;
    size += FieldSize(table.Field(j));
    const FieldType& type = TypeOfLetter(table.Field(j).TypeCode.View()[0]);
    if (type.Blob) {
      AddWarning(warnings, WarningKind::Rule, table.KeyLines[k - 1],
                 {Named("Key", table.Field(j).FieldName, table), ": a field of type ",
                  std::string_view(&type.Letter, 1), " (", type.Name,
                  "), but a BLOB field cannot be a key field"});
    }
  }
  const TableLevel& format = FormatOf(table);
  if (size > MaxKeySize(format)) {
    AddWarning(warnings, WarningKind::Rule, table.KeyLines[0],
               {"Key", OfTable(table.TableName), ": its fields take ", std::to_string(size),
                " bytes, but a Paradox key takes at most ", std::to_string(MaxKeySize(format)),
                " (a third of a ", std::to_string(format.LargestBlock), " KiB block)"});
  }
}

// The names DOS keeps for its devices, which no file can have.
bool IsDosDevice(std::string_view name) {
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (SameName(name, device)) return true;
  }
  return name.size() == 4 &&
         (SameName(name.substr(0, 3), "COM") || SameName(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

// A table is named by its file: a DOS file name of at most 8 characters
// below the 7.x format, and never a device's name.
void CheckTableName(const TableDef& table, Warnings& warnings) {
  std::size_t length = table.TableName.Length();
  std::size_t longest = FormatOf(table).LongTableNames ? MaxTableName : MaxParadoxTableName;
  if (length == 0) {
    AddWarning(
        warnings, WarningKind::Rule, table.NameLine,
        {"Table without a name: a Paradox table is named by its file, which needs a name of 1 "
         "to ",
         std::to_string(longest), " characters"});
  } else if (length > longest) {
    bool cut = !table.Drops.empty() && (table.Drops.front().What & TableNameOver78) != 0;
    AddWarning(warnings, WarningKind::Rule, table.NameLine,
               {"Table ", table.TableName, ": the name is ",
                cut ? "over " + std::to_string(MaxTableName) : std::to_string(length),
                " characters, but a Paradox table is named by its file, at most ",
                std::to_string(longest), " characters"});
  }
  if (IsDosDevice(table.TableName.View())) {
    AddWarning(warnings, WarningKind::Rule, table.NameLine,
               {"Table ", table.TableName,
                ": the name is that of a DOS device, which cannot be a table file"});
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

// The kinds of drop, in the order their warnings go.
constexpr TextDrop DropOrder[] = {LineOver255,   WordsOver20,     WordOver31,
                                  CommentOver49, TableNameOver78, TitleCut,
                                  KeyNameOver25, TabInLine,       FieldNameOver25};

// What a kind of drop says, its limit from the limit's own constant.
std::string DropText(TextDrop drop) {
  switch (drop) {
    case LineOver255:
      return "the line is over " + std::to_string(MaxLineLength) +
             " characters, and the rest of it is not read";
    case WordsOver20:
      return "more than " + std::to_string(MaxWords) + " words on the line, and those after the " +
             std::to_string(MaxWords) + "th are lost";
    case WordOver31:
      return "a word over " + std::to_string(MaxWordLength) + " characters, cut to " +
             std::to_string(MaxWordLength);
    case CommentOver49:
      return "the comment is over " + std::to_string(MaxCommentKept) +
             " characters, and the declarations keep its first " + std::to_string(MaxCommentKept);
    case TableNameOver78:
      return "the table name is over " + std::to_string(MaxTableName) +
             " characters, and it is cut to " + std::to_string(MaxTableName);
    case TitleCut:
      return "the title is cut at the banner's end, where " + std::to_string(MaxTitle) +
             " characters of the description fit";
    case KeyNameOver25:
      return "a key name over " + std::to_string(MaxIndexName) +
             " characters, of which only the first " + std::to_string(MaxIndexName) +
             " are compared with the field names";
    case TabInLine:
      return "a tab, which does not separate words as a blank does";
    case FieldNameOver25:
      return "the name is over " + std::to_string(MaxFieldName) +
             " characters, which Paradox does not allow, and the declarations keep its first " +
             std::to_string(MaxFieldName);
  }
  return "";
}

void ReportDrops(const TableDef& table, Warnings& warnings) {
  for (const LineDrops& drops : table.Drops) {
    std::string place = DropPlace(table, drops);
    for (TextDrop drop : DropOrder) {
      if ((drops.What & drop) == 0) continue;
      bool named = drop == KeyNameOver25;
      AddWarning(warnings, WarningKind::Rule, drops.Line,
                 {place, ": ", DropText(drop), named ? " (" : "", named ? drops.Subject.View() : "",
                  named ? ")" : ""});
    }
  }
}

}  // namespace

std::size_t FieldLength(const FieldDef& field) {
  // Counted without a branch on the type, whose letters follow one another
  // in no order a guess could foresee: a table read without fault keeps the
  // length of a type that takes one in decimal digits, and every other
  // field no length.
  std::string_view digits = field.LengthCode.View();
  std::size_t length = 0;
  for (std::size_t i = 0; i < BoundedString<3>::MaxLength; ++i) {
    std::size_t digit = i < digits.size() && IsDigit(digits[i]) ? digits[i] - '0' : 10;
    length = digit < 10 ? length * 10 + digit : length;
  }
  return length;
}

std::size_t FieldSize(const FieldDef& field) {
  char letter = field.TypeCode.Empty() ? ' ' : field.TypeCode[0];
  return RecordBytes(TypeOfLetter(letter), FieldLength(field));
}

std::vector<Warning> CheckParadoxRules(const TableDef& table, std::int64_t endLine, bool complete) {
  Warnings warnings;
  ReportDrops(table, warnings);
  if (complete) {
    CheckTableName(table, warnings);
    CheckKeys(table, warnings);
    CheckKeySize(table, warnings);
    CheckFieldNames(table, warnings);
    CheckRecordSize(table, endLine, warnings);
  }
  SortByLine(warnings);
  return warnings;
}
