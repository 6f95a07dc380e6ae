// SPDX-License-Identifier: MIT
#include "check/paradox_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "text/eight_chars.h"
#include "text/text_ops.h"

namespace {

using Warnings = std::vector<RuleWarning>;
using FieldName = BoundedString<MaxFieldName>;

std::string Number(std::size_t n) {
  return std::to_string(n);
}

std::string OfTable(const TableDef& table) {
  return " of table " + std::string(table.TableName.View());
}

// "Key NAME of table TABLE", "Field NAME of table TABLE": made only for a
// warning, since nearly every key and field keeps every rule.
std::string Named(std::string_view what, std::string_view name, const TableDef& table) {
  std::string text(what);
  text += ' ';
  text += name;
  text += OfTable(table);
  return text;
}

void Add(Warnings& warnings, std::int64_t line, std::string text) {
  warnings.push_back(RuleWarning{line, std::move(text)});
}

// A warning whose text is `pieces` one after another, made in one piece:
// a run may give tens of thousands.
void Add(Warnings& warnings, std::int64_t line, std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text += piece;
  Add(warnings, line, std::move(text));
}

// The number of the last field whose name equals `request` ignoring letter
// case, 0 for none: the field the key list names, as the keys are resolved
// (the resolution's own search, kept where it is measured, compares the
// names' last eight characters first).
std::size_t KeyField(const TableDef& table, std::string_view request) {
  for (std::size_t j = table.FieldCount; j >= 1; --j) {
    if (EqualUpper(table.Field(j).FieldName, request)) return j;
  }
  return 0;
}

// The line of the INDEX request that resolved to key `k` (1-based): the
// k-th request that names a field. Looked for only for a warning.
std::int64_t KeyLine(const TableDef& table, std::size_t k) {
  for (std::size_t i = 1; i <= table.IndexRequestCount; ++i) {
    if (KeyField(table, table.IndexRequests[i - 1]) != 0 && --k == 0) {
      return table.IndexLines[i - 1];
    }
  }
  return table.NameLine;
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
    std::int64_t line = KeyLine(table, k);
    std::string key = Named("Key", table.Field(j).FieldName, table);
    if (twice) {
      Add(warnings, line, key + ": named twice, but a Paradox key holds each field once");
      continue;
    }
    if (tooMany) {
      Add(warnings, line,
          {key, ": the ", Number(MaxParadoxKeys + 1),
           "th key field, but a Paradox primary key has at most ", Number(MaxParadoxKeys),
           " fields"});
    }
    if (misplaced) {
      Add(warnings, line,
          {key, ": it is field ", Number(j),
           ", but a Paradox primary key is the table's first fields in order, so this key must "
           "be field ",
           Number(place)});
    }
  }
}

// The field names folded to capitals, hashed into a table of field numbers
// twice as large as the fields can be: a table of many fields is checked in
// one pass, not every pair.
constexpr std::size_t NameSlots = 2 * MaxFields;

// From the name's first eight and last eight places of its room (a name's
// room holds 32 characters, and names equal ignoring case give the same
// folded words), and its length.
std::size_t FoldedHash(const FieldName& name) {
  std::size_t length = name.Length();
  std::size_t tail = length >= 8 ? length - 8 : 0;
  std::uint64_t keep = length >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
  std::uint64_t head = CaseFolded(EightChars(name.Room())) & keep;
  std::uint64_t last = CaseFolded(EightChars(name.Room() + tail)) & keep;
  std::uint64_t hash = (head * 0x9E3779B97F4A7C15ULL) ^ (last * 0xC2B2AE3D27D4EB4FULL) ^ length;
  return static_cast<std::size_t>(hash >> 56) % NameSlots;
}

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
    std::size_t at = FoldedHash(field.FieldName);
    while (slots[at] != 0) {
      const FieldDef& other = table.Field(slots[at]);
      if (other.FieldName.Length() == field.FieldName.Length() &&
          EqualUpper(other.FieldName, field.FieldName)) {
        bool cuts = NameCut(table, j) || NameCut(table, slots[at]);
        Add(warnings, table.FieldLine(j),
            {"Field ", field.FieldName, " of table ", table.TableName, ": the same name as field ",
             Number(slots[at]), " (", other.FieldName, ")",
             cuts ? " once cut to " + Number(MaxFieldName) + " characters" : "",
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
    Add(warnings, endLine,
        {"Table ", table.TableName, ": the record is ", Number(size),
         " bytes, but a Paradox record holds at most ", Number(MaxRecordSize(format)), " (a ",
         Number(format.LargestBlock), " KiB block less its ", Number(BlockHeaderSize),
         "-byte header)"});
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
      Add(warnings, KeyLine(table, k),
          {Named("Key", table.Field(j).FieldName, table), ": a field of type ",
           std::string_view(&type.Letter, 1), " (", type.Name,
           "), but a BLOB field cannot be a key field"});
    }
  }
  const TableLevel& format = FormatOf(table);
  if (size > MaxKeySize(format)) {
    Add(warnings, KeyLine(table, 1),
        {"Key", OfTable(table), ": its fields take ", Number(size),
         " bytes, but a Paradox key takes at most ", Number(MaxKeySize(format)), " (a third of a ",
         Number(format.LargestBlock), " KiB block)"});
  }
}

// The names DOS keeps for its devices, which no file can have.
bool IsDosDevice(std::string_view name) {
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (EqualUpper(name, device)) return true;
  }
  return name.size() == 4 &&
         (EqualUpper(name.substr(0, 3), "COM") || EqualUpper(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

// A table is named by its file: a DOS file name of at most 8 characters
// below the 7.x format, and never a device's name.
void CheckTableName(const TableDef& table, Warnings& warnings) {
  std::size_t length = table.TableName.Length();
  std::size_t longest = FormatOf(table).LongTableNames ? MaxTableName : MaxParadoxTableName;
  if (length == 0) {
    Add(warnings, table.NameLine,
        {"Table without a name: a Paradox table is named by its file, which needs a name of 1 "
         "to ",
         Number(longest), " characters"});
  } else if (length > longest) {
    bool cut = !table.Drops.empty() && (table.Drops.front().What & TableNameOver78) != 0;
    Add(warnings, table.NameLine,
        {"Table ", table.TableName, ": the name is ",
         cut ? "over " + Number(MaxTableName) : Number(length),
         " characters, but a Paradox table is named by its file, at most ", Number(longest),
         " characters"});
  }
  if (IsDosDevice(table.TableName.View())) {
    Add(warnings, table.NameLine,
        {"Table ", table.TableName,
         ": the name is that of a DOS device, which cannot be a table file"});
  }
}

// Where a noted line stands, as its warnings name it.
std::string DropPlace(const TableDef& table, const LineDrops& drops) {
  switch (drops.Kind) {
    case DropLine::Name:
      return "NAME line" + OfTable(table);
    case DropLine::Index:
      return "INDEX line" + OfTable(table);
    case DropLine::Field:
      break;
  }
  return "Field " + std::string(drops.Subject.View()) + OfTable(table);
}

// The kinds of drop, in the order their warnings go.
constexpr TextDrop DropOrder[] = {LineOver255,   WordsOver20,     WordOver31,
                                  CommentOver50, TableNameOver78, TitleCut,
                                  KeyNameOver25, TabInLine,       FieldNameOver25};

// What a kind of drop says, its limit from the limit's own constant.
std::string DropText(TextDrop drop) {
  switch (drop) {
    case LineOver255:
      return "the line is over " + Number(MaxLineLength) +
             " characters, and the rest of it is not read";
    case WordsOver20:
      return "more than " + Number(MaxWords) + " words on the line, and those after the " +
             Number(MaxWords) + "th are lost";
    case WordOver31:
      return "a word over " + Number(MaxWordLength) + " characters, cut to " +
             Number(MaxWordLength);
    case CommentOver50:
      return "the comment is over " + Number(MaxComment) +
             " characters, and the declarations keep its first " + Number(MaxComment);
    case TableNameOver78:
      return "the table name is over " + Number(MaxTableName) + " characters, and it is cut to " +
             Number(MaxTableName);
    case TitleCut:
      return "the title is cut at the banner's end, where " + Number(MaxTitle) +
             " characters of the description fit";
    case KeyNameOver25:
      return "a key name over " + Number(MaxIndexName) + " characters, of which only the first " +
             Number(MaxIndexName) + " are compared with the field names";
    case TabInLine:
      return "a tab, which does not separate words as a blank does";
    case FieldNameOver25:
      return "the name is over " + Number(MaxFieldName) +
             " characters, which Paradox does not allow, and the declarations keep its first " +
             Number(MaxFieldName);
  }
  return "";
}

void ReportDrops(const TableDef& table, Warnings& warnings) {
  for (const LineDrops& drops : table.Drops) {
    std::string place = DropPlace(table, drops);
    for (TextDrop drop : DropOrder) {
      if ((drops.What & drop) == 0) continue;
      std::string text = place + ": " + DropText(drop);
      if (drop == KeyNameOver25) text += " (" + std::string(drops.Subject.View()) + ")";
      Add(warnings, drops.Line, std::move(text));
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

std::vector<RuleWarning> CheckParadoxRules(const TableDef& table, std::int64_t endLine,
                                           bool complete) {
  Warnings warnings;
  ReportDrops(table, warnings);
  if (complete) {
    CheckTableName(table, warnings);
    CheckKeys(table, warnings);
    CheckKeySize(table, warnings);
    CheckFieldNames(table, warnings);
    CheckRecordSize(table, endLine, warnings);
  }
  auto byLine = [](const RuleWarning& a, const RuleWarning& b) { return a.Line < b.Line; };
  if (!std::is_sorted(warnings.begin(), warnings.end(), byLine)) {
    std::stable_sort(warnings.begin(), warnings.end(), byLine);
  }
  return warnings;
}
