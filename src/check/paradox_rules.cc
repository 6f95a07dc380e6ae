// SPDX-License-Identifier: MIT
#include "check/paradox_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "text/name_key.h"
#include "text/text_ops.h"

namespace {

using namespace std::string_view_literals;
using Warnings = WarningList;
using FieldName = BoundedString<MaxFieldName>;

// A count in decimal, made where it stands: the name of a table draws a
// warning on every table of some definitions.
class Count {
 public:
  explicit Count(std::size_t number)
      : Length(static_cast<std::size_t>(std::to_chars(Digits, Digits + sizeof(Digits), number).ptr -
                                        Digits)) {}
  operator std::string_view() const {
    return {Digits, Length};
  }  // NOLINT: a text where one is taken

 private:
  char Digits[20];
  std::size_t Length;
};

// "Key NAME of table TABLE", "Field NAME of table TABLE": made only for a
// warning, since nearly every key and field keeps every rule.
std::string Named(std::string_view what, std::string_view name, const TableDef& table) {
  std::string text(what);
  text += ' ';
  text += name;
  text += OfTable(table.TableName);
  return text;
}

// The fields a key list has named so far, one bit for each (field j at bit
// j - 1): three words to clear for each table, not an array of flags.
struct FieldSet {
  std::array<std::uint64_t, (MaxFields + 63) / 64> Words{};

  // True when field `j` was in the set already; it is in it from now on.
  bool TestAndAdd(std::size_t j) {
    std::uint64_t bit = std::uint64_t{1} << ((j - 1) % 64);
    std::uint64_t& word = Words[(j - 1) / 64];
    bool was = (word & bit) != 0;
    word |= bit;
    return was;
  }
};

// The key list, as resolved when the table was written: the first fields in
// order, each once, at most 16.
void CheckKeys(const TableDef& table, Warnings& warnings) {
  FieldSet named;
  std::size_t place = 0;
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    std::size_t j = table.KeyFieldList[k - 1];
    bool twice = named.TestAndAdd(j);
    bool tooMany = !twice && place == MaxParadoxKeys;
    bool misplaced = !twice && j != place + 1;
    if (!twice) ++place;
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
// one pass, not every pair. Each name is kept at its first field, with its
// folded key (text/name_key.h), which a name must share to be the same.
constexpr std::size_t NameSlots = 2 * MaxFields;
static_assert(NameSlots == 256, "a slot is the top byte of a name's hash");

// True when the name of field `j` was cut to 25 characters.
bool NameCut(const TableDef& table, std::size_t j) {
  if (table.Field(j).FieldName.Length() < MaxFieldName) return false;
  std::int64_t line = table.FieldLine(j);
  return std::any_of(table.Drops.begin(), table.Drops.end(), [line](const LineDrops& drops) {
    return drops.Line == line && (drops.What & FieldNameOver25) != 0;
  });
}

// Field `j` has the same name as field `first`, ignoring letter case, also
// in the form cut to 25 that the declarations keep (a name over 25 is one of
// the drops).
[[gnu::cold]] void SameFieldName(const TableDef& table, std::size_t j, std::size_t first,
                                 Warnings& warnings) {
  const FieldDef& field = table.Field(j);
  bool cuts = NameCut(table, j) || NameCut(table, first);
  AddWarning(warnings, WarningKind::Rule, table.FieldLine(j),
             {"Field ", field.FieldName, " of table ", table.TableName, ": the same name as field ",
              std::to_string(first), " (", table.Field(first).FieldName, ")",
              cuts ? " once cut to " + std::to_string(MaxFieldName) + " characters" : "",
              ", ignoring letter case, but Paradox needs field names that differ"});
}

// Where the folded key of a field name of each length is (TailOf), looked
// up rather than worked out for every field: the places and the masks in
// two arrays side by side, each read by the length with no multiply.
struct FieldNameTailTable {
  std::array<std::uint8_t, MaxFieldName + 1> At{};
  std::array<std::uint64_t, MaxFieldName + 1> Mask{};

  NameTail operator[](std::size_t length) const { return {At[length], Mask[length]}; }
};

constexpr FieldNameTailTable FieldNameTails = [] {
  FieldNameTailTable tails;
  for (std::size_t length = 0; length <= MaxFieldName; ++length) {
    NameTail tail = TailOf(length);
    tails.At[length] = static_cast<std::uint8_t>(tail.At);
    tails.Mask[length] = tail.Mask;
  }
  return tails;
}();

// The most bytes a field of a table without a LEVEL takes in a record; no
// such field is a BLOB.
constexpr std::size_t LargestWithoutLevel = [] {
  std::size_t largest = 0;
  for (const FieldType& type : FieldTypes) {
    if (WritableAt(type, NoLevel)) largest = std::max(largest, RecordBytes(type, type.MaxLength));
  }
  return largest;
}();
static_assert(std::none_of(std::begin(FieldTypes), std::end(FieldTypes), [](const FieldType& type) {
  return type.Blob && WritableAt(type, NoLevel);
}));

// The field names hashed into slots of field numbers (0 for a free slot),
// each name's folded key kept at its field's number; one slot more, where a
// name already there goes, which no name is looked for in.
struct NameTable {
  std::array<std::uint8_t, NameSlots + 1> Slots{};
  std::array<std::uint64_t, MaxFields + 1> Keys;
};

// True when field `j`, whose name has the folded key of field `first`'s,
// has the same name, which is told.
[[gnu::cold, gnu::noinline]] bool SameNameTold(const TableDef& table, std::size_t j,
                                               std::size_t first, Warnings& warnings) {
  if (!SameName(table.Field(first).FieldName, table.Field(j).FieldName)) return false;
  SameFieldName(table, j, first, warnings);
  return true;
}

// The slot for field `j`, whose name's key `key` found slot `at` taken: the
// next free one, or the one more when the name is that of a field before
// it. Apart from the loop over the fields, which seldom needs it, and with
// the rare same key apart from it in turn: the look costs a few
// instructions a slot.
[[gnu::noinline]] std::size_t FreeSlot(const TableDef& table, std::size_t j, std::uint64_t key,
                                       std::size_t at, const NameTable& names, Warnings& warnings) {
  for (; names.Slots[at] != 0; at = (at + 1) % NameSlots) {
    std::size_t first = names.Slots[at];
    if (names.Keys[first] == key && SameNameTold(table, j, first, warnings)) [[unlikely]]
      return NameSlots;
  }
  return at;
}

// The one pass over the fields: names unique ignoring letter case, and the
// record's size, the sum of the fields' sizes (0 unless `SumSizes`).
template <bool SumSizes>
std::size_t CheckFields(const TableDef& table, Warnings& warnings) {
  NameTable names;
  std::size_t size = 0;
  const std::size_t count = table.FieldCount;
  for (std::size_t j = 1; j <= count; ++j) {
    const FieldDef& field = table.Field(j);
    if constexpr (SumSizes) size += FieldSize(field);
    const std::uint64_t key =
        FoldedKeyAt(field.FieldName, FieldNameTails[field.FieldName.Length()]);
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 56);
    if (names.Slots[at] != 0) [[unlikely]]
      at = FreeSlot(table, j, key, at, names, warnings);
    names.Slots[at] = static_cast<std::uint8_t>(j);
    names.Keys[j] = key;
  }
  return size;
}

// A record of `size` bytes, more than the format's largest.
[[gnu::cold]] void RecordTooLarge(const TableDef& table, std::size_t size, const TableLevel& format,
                                  std::int64_t endLine, Warnings& warnings) {
  AddWarning(warnings, WarningKind::Rule, endLine,
             {"Table ", table.TableName, ": the record is ", std::to_string(size),
              " bytes, but a Paradox record holds at most ", std::to_string(MaxRecordSize(format)),
              " (a ", std::to_string(format.LargestBlock), " KiB block less its ",
              std::to_string(BlockHeaderSize), "-byte header)"});
}

// The format the table is checked by: the one its LEVEL names, and without
// one the first, whose limits Paradox for DOS keeps.
const TableLevel& FormatOf(const TableDef& table) {
  const TableLevel* format = FindLevel(table.Level);
  return format != nullptr ? *format : *FindLevel(FirstLevel);
}

// A key's fields together take at most a third of the format's largest
// block, and none of them is a BLOB, whose value is not in the record.
void CheckKeySize(const TableDef& table, const TableLevel& format, Warnings& warnings) {
  FieldSet counted;
  std::size_t size = 0;
  for (std::size_t k = 1; k <= table.KeyCount; ++k) {
    std::size_t j = table.KeyFieldList[k - 1];
    if (counted.TestAndAdd(j)) continue;
    size += FieldSize(table.Field(j));
    const FieldType& type = TypeOfLetter(table.Field(j).TypeCode.View()[0]);
    if (type.Blob) {
      AddWarning(warnings, WarningKind::Rule, table.KeyLines[k - 1],
                 {Named("Key", table.Field(j).FieldName, table), ": a field of type ",
                  std::string_view(&type.Letter, 1), " (", type.Name,
                  "), but a BLOB field cannot be a key field"});
    }
  }
  if (size > MaxKeySize(format)) {
    AddWarning(warnings, WarningKind::Rule, table.KeyLines[0],
               {"Key", OfTable(table.TableName), ": its fields take ", std::to_string(size),
                " bytes, but a Paradox key takes at most ", std::to_string(MaxKeySize(format)),
                " (a third of a ", std::to_string(format.LargestBlock), " KiB block)"});
  }
}

// The key list's rules. The usual list, the first fields in order and at
// most 16 of them, keeps the rules of its order, and is looked at once for
// its size and its BLOB fields, unless it is a list of a table without a
// LEVEL so short that even the largest fields would fit; any other is
// checked rule by rule.
void CheckKeyList(const TableDef& table, const TableLevel& format, Warnings& warnings) {
  const std::size_t count = table.KeyCount;
  bool inOrder = count <= MaxParadoxKeys;
  for (std::size_t k = 0; k < count; ++k) inOrder &= table.KeyFieldList[k] == k + 1;
  if (!inOrder) {
    CheckKeys(table, warnings);
    CheckKeySize(table, format, warnings);
    return;
  }
  if (table.Level == NoLevel && count * LargestWithoutLevel <= MaxKeySize(format)) return;
  std::size_t size = 0;
  bool blob = false;
  for (std::size_t j = 1; j <= count; ++j) {
    size += FieldSize(table.Field(j));
    blob |= TypeOfLetter(table.Field(j).TypeCode.View()[0]).Blob;
  }
  if (blob || size > MaxKeySize(format)) CheckKeySize(table, format, warnings);
}

// The names DOS keeps for its devices, which no file can have.
bool IsDosDevice(std::string_view name) {
  if (name.size() != 3 && name.size() != 4) return false;
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (SameName(name, device)) return true;
  }
  return name.size() == 4 &&
         (SameName(name.substr(0, 3), "COM") || SameName(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

// " characters, but a Paradox table is named by its file, at most LONGEST
// characters", the end of the warning of a name too long, made once for
// each of the two limits: a definition may draw it for every table.
std::string_view LongestNameText(std::size_t longest) {
  auto text = [](std::size_t limit) {
    return " characters, but a Paradox table is named by its file, at most " +
           std::to_string(limit) + " characters";
  };
  static const std::string dos = text(MaxParadoxTableName);
  static const std::string full = text(MaxTableName);
  return longest == MaxTableName ? full : dos;
}

// The warnings of a table name that breaks the rules below.
[[gnu::cold]] void TableNameWarnings(const TableDef& table, std::size_t longest, bool device,
                                     Warnings& warnings) {
  std::size_t length = table.TableName.Length();
  if (length == 0) {
    AddWarning(
        warnings, WarningKind::Rule, table.NameLine,
        {"Table without a name: a Paradox table is named by its file, which needs a name of 1 "
         "to ",
         std::to_string(longest), " characters"});
  } else if (length > longest) {
    bool cut = !table.Drops.empty() && (table.Drops.front().What & TableNameOver78) != 0;
    Count count(cut ? MaxTableName : length);
    AddWarning(warnings, WarningKind::Rule, table.NameLine,
               {"Table ", table.TableName, cut ? ": the name is over "sv : ": the name is "sv,
                count, LongestNameText(longest)});
  }
  if (device) {
    AddWarning(warnings, WarningKind::Rule, table.NameLine,
               {"Table ", table.TableName,
                ": the name is that of a DOS device, which cannot be a table file"});
  }
}

// A table is named by its file: a DOS file name of at most 8 characters
// below the 7.x format, and never a device's name.
void CheckTableName(const TableDef& table, const TableLevel& format, Warnings& warnings) {
  std::size_t length = table.TableName.Length();
  std::size_t longest = format.LongTableNames ? MaxTableName : MaxParadoxTableName;
  bool device = IsDosDevice(table.TableName.View());
  if (length == 0 || length > longest || device) {
    TableNameWarnings(table, longest, device, warnings);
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

// What a field of each type letter takes in a record: its own bytes, and
// all ones where its length's bytes are added (none for a letter of no type).
struct RecordShare {
  std::uint8_t Bytes = 0;
  std::uint16_t LengthMask = 0;
};

constexpr std::array<RecordShare, 256> RecordShares = [] {
  std::array<RecordShare, 256> shares{};
  for (std::size_t c = 0; c < shares.size(); ++c) {
    const FieldType& type = TypeOfLetter(static_cast<char>(c));
    std::size_t bytes = RecordBytes(type, 0);
    bool lengthAdded = RecordBytes(type, 1) > bytes;
    shares[c] = {static_cast<std::uint8_t>(bytes),
                 static_cast<std::uint16_t>(lengthAdded ? 0xFFFF : 0)};
  }
  return shares;
}();

// The weights of a length code of 0 to 3 digits: `Kept` keeps the digits'
// bytes of the word they are read as, and `Weights` gives the first of
// three digits 100, the next 10 and the last 1 in the word's third byte (of
// two 10 and 1, of one 1). A length of a table read without fault is at
// most 255: the third byte holds it whole, and the bytes past the digits,
// the tens and hundreds of the lower digits, fall in the fourth byte and
// above.
struct DigitWeights {
  std::uint32_t Kept = 0;
  std::uint32_t Weights = 0;
};

constexpr std::array<DigitWeights, BoundedString<3>::MaxLength + 1> DigitWeightsOf = {{
    {0x00000000, 0x00000000},
    {0x000000FF, 0x0A010000},
    {0x0000FFFF, 0x640A0100},
    {0x00FFFFFF, 0x00640A01},
}};

}  // namespace

std::size_t FieldLength(const FieldDef& field) {
  // A table read without fault keeps the length of a type that takes one as
  // one to three decimal digits, and every other field none. The digits are
  // read as one word, and one multiply by the weights for their count sums
  // them into its third byte, where nothing from the bytes past them
  // reaches: no branch on the type or on the count of digits, which follow
  // one another in no order a guess could foresee.
  std::uint32_t word;
  std::memcpy(&word, field.LengthCode.Room(), sizeof(word));
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  const DigitWeights& weights = DigitWeightsOf[field.LengthCode.Length()];
  return (((word & weights.Kept) - 0x30303030U) * weights.Weights >> 16) & 0xFF;
}

std::size_t FieldSize(const FieldDef& field) {
  // The letter of a field without a type is 0, of no type.
  const std::size_t letter =
      static_cast<unsigned char>(field.TypeCode.Room()[0]) * field.TypeCode.Length();
  const RecordShare& share = RecordShares[letter];
  return share.Bytes + (FieldLength(field) & share.LengthMask);
}

void CheckParadoxRules(const TableDef& table, std::int64_t endLine, bool complete,
                       Warnings& warnings) {
  warnings.Count = 0;
  if (!table.Drops.empty()) ReportDrops(table, warnings);
  if (complete) {
    const TableLevel& format = FormatOf(table);
    CheckTableName(table, format, warnings);
    CheckKeyList(table, format, warnings);
    // A table without a LEVEL of so few fields that even the largest would
    // fit is not summed.
    if (table.Level == NoLevel && table.FieldCount * LargestWithoutLevel <= MaxRecordSize(format)) {
      CheckFields<false>(table, warnings);
    } else if (std::size_t size = CheckFields<true>(table, warnings);
               size > MaxRecordSize(format)) {
      RecordTooLarge(table, size, format, endLine, warnings);
    }
  }
  if (warnings.Count > 1) SortByLine(warnings);
}
