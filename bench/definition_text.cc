// SPDX-License-Identifier: MIT
#include "definition_text.h"

#include <iterator>
#include <string_view>

namespace {

// Builds pseudo-random definition text from short word lists, one line at a time. Every choice
// draws from the one shared State through Below, so adding, dropping or moving a draw changes the
// text that follows for the same seed. All output goes through Line, whose byte count in Written
// tells MakeDefinitionText when to stop. Callers add the header, then tables, then the end line;
// nothing here checks that order.
constexpr std::string_view NameStems[] = {
    "CUST",   "ORDER", "ITEM", "PRICE", "QTY",   "DATE",  "NAME",   "ADDR", "CITY",   "ZIP",
    "PHONE",  "NOTE",  "CODE", "TOTAL", "TAX",   "DISC",  "STATUS", "REP",  "REGION", "Acct",
    "Vendor", "ship",  "Bill", "Memo",  "Level", "Count", "Ratio",  "Flag", "Year",   "Kind"};

constexpr std::string_view CommentWords[] = {
    "customer", "number", "name",   "of",     "the",        "order", "date",   "when",
    "shipped",  "total",  "amount", "in",     "cents",      "code",  "for",    "region",
    "sales",    "rep",    "who",    "placed", "it",         "unit",  "price",  "quantity",
    "on",       "hand",   "status", "flag",   "(A=active)", "see",   "manual", "section"};

constexpr std::string_view TableTitles[] = {
    "Customer master file",  "Order headers", "Order lines",  "Price list",     "Stock on hand",
    "Sales representatives", "Vendor master", "Shipping log", "General ledger", "Audit trail"};

}  // namespace

void DefinitionText::Line(const std::string& text) {
  Text += text;
  Text += "\r\n";
  Written += text.size() + 2;
}

// A small generator of its own, so the text does not depend on the library.
std::uint32_t DefinitionText::Below(std::uint32_t bound) {
  // A step modulo 2^64. The low bits of such a generator repeat soon, so the result comes from the
  // top 31; `bound` must not be 0.
  State = State * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<std::uint32_t>(State >> 33) % bound;
}

// Shaped like real schemas: many small tables, some wide ones.
std::uint32_t DefinitionText::FieldCount() {
  // Half the tables get 1 to 12 fields, four in ten get 8 to 47, one in ten 48 to 128. AddTable's
  // `names` array relies on that maximum.
  std::uint32_t bucket = Below(10);
  if (bucket < 5) return 1 + Below(12);
  if (bucket < 9) return 8 + Below(40);
  return 48 + Below(81);  // up to 128
}

void DefinitionText::AddTable() {
  std::uint64_t number = ++Tables;
  std::string table = std::string(NameStems[Below(std::size(NameStems))]) + std::to_string(number);
  std::string line;
  if (OneIn(3)) {
    Line("* " + std::string(TableTitles[Below(std::size(TableTitles))]) +
         ", kept by the nightly export");
  }
  Line((OneIn(8) ? "~name " : "~NAME ") + table + " " +
       std::string(TableTitles[Below(std::size(TableTitles))]));
  if (Below(2) == 0) Line("~SAVEALL");

  std::uint32_t fields = FieldCount();
  std::string names[128];
  for (std::uint32_t i = 0; i < fields; ++i) {
    // The stems hold no digits, so the position keeps names distinct when a stem repeats: CUST1,
    // CUST2.
    names[i] = std::string(NameStems[Below(std::size(NameStems))]) + std::to_string(i + 1);
  }
  // Never more keys than fields, so each key reads a filled name: 3 fields give 1 to 3 keys, 20
  // give 1 to 4.
  std::uint32_t keys = fields == 1 ? 1 : 1 + Below(fields < 4 ? fields : 4);
  if (!OneIn(5)) {
    line = "~INDEX";
    for (std::uint32_t k = 0; k < keys; ++k) line += " " + names[k];
    // A key name that matches no field: a warning, the table is still written.
    if (OneIn(40)) {
      line += " Missing";
      line += std::to_string(number);
    }
    Line(line);
  }
  Line("~FIELDS");

  // At most one fault a table, in about one table of 60.
  std::uint32_t faultKind = OneIn(60) ? 1 + Below(3) : 0;
  std::uint32_t faultAt = Below(fields);
  for (std::uint32_t i = 0; i < fields; ++i) {
    // The faulty line replaces the field's own, even when ~INDEX has already named that field as a
    // key.
    if (faultKind != 0 && i == faultAt) {
      if (faultKind == 1) Line(names[i] + " X 10 not a type");
      if (faultKind == 2) Line(names[i]);
      if (faultKind == 3) Line("~FIELD " + names[i]);
      continue;
    }
    if (OneIn(25)) Line("* the next field is new in this release");
    if (OneIn(40)) Line("");
    // Repeats are weights: A comes up three times in eight, N twice, the others once.
    static constexpr char Types[] = {'A', 'A', 'A', 'N', 'N', '$', 'D', 'S'};
    char type = Types[Below(sizeof(Types))];
    line = names[i];
    line.append(1 + Below(6), ' ');
    // The range test spares '$', which 32 higher would turn into 'D'.
    bool small = type >= 'A' && type <= 'Z' && OneIn(10);  // type letters in any case
    line += small ? static_cast<char>(type + ('a' - 'A')) : type;
    if (type == 'N' && OneIn(6)) line += "umber";  // only the first letter counts
    if (type == 'A') {
      line += " ";
      std::uint32_t length = 1 + Below(OneIn(4) ? 255 : 40);
      if (OneIn(20)) line += '0';  // leading zeros are allowed
      line += std::to_string(length);
    }
    std::uint32_t words = Below(7);
    if (words > 0) line.append(1 + Below(8), ' ');
    for (std::uint32_t w = 0; w < words; ++w) {
      if (w > 0) line += " ";
      line += CommentWords[Below(std::size(CommentWords))];
    }
    if (OneIn(15)) line += "   ";  // trailing blanks, trimmed by the reader
    Line(line);
  }
  Line(OneIn(8) ? "~end" : "~END");
  Line("");
}

void DefinitionText::AddHeader() {
  Line("* Definitions exported for the benchmark");
  Line("");
}

void DefinitionText::AddEnd() {
  Line("~EOF");
}

// Size is checked before each table, so the last one may overshoot. The header takes 44 bytes: a
// size up to 44 gives no table.
std::string MakeDefinitionText(std::uint64_t size, std::uint64_t seed) {
  DefinitionText text(seed);
  text.AddHeader();
  while (text.Written < size) text.AddTable();
  text.AddEnd();
  return text.Text;
}
