// SPDX-License-Identifier: MIT
#include "reader/key_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_builder.h"
#include "support/tool_run.h"

namespace {

std::string Warning(const std::string& request) {
  return "\n\a** Requested Index Field '" + request +
         "' NOT Found in Field Name List **\r\n   Index Request Ignored\n\r\n";
}

class KeyResolutionTest : public testing::Test {
 protected:
  KeyResolutionTest() : Run(""), Table(Run.State().Table) {}

  void Resolve() { ResolveKeys(Run.State()); }
  std::vector<int> Keys() const {
    return std::vector<int>(Table.KeyFieldList.begin(),
                            Table.KeyFieldList.begin() + Table.KeyCount);
  }

  OpenRun Run;
  TableDef& Table;
};

TEST_F(KeyResolutionTest, MatchesTheLastOfFieldsDifferingOnlyInCase) {
  FillTable(Table, "T", {{"Id"}, {"other"}, {"ID"}, {"iD2"}}, {"id", "ID2", "Other"});
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(Run.TakeRaw(), "");
}

TEST_F(KeyResolutionTest, NeedsTheWholeNameToMatch) {
  FillTable(Table, "T", {{"CUST"}, {"CUSTNO"}}, {"CUSTN", "CUSTNOX", "custno"});
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{2}));
  EXPECT_EQ(Run.TakeRaw(), Warning("CUSTN") + Warning("CUSTNOX"));
}

// Letter case is ignored for a..z alone, at every place of names of every
// length: characters that differ from each other only where a small letter
// differs from its capital, but are no letters, do not match. The names are
// written over one another, so what a longer name left past a shorter one
// stays in the store's room.
TEST_F(KeyResolutionTest, IgnoresTheCaseOfLettersAloneAtEveryPlaceOfEveryLength) {
  const struct {
    char Field;
    char Request;
    bool Match;
  } pairs[] = {
      {'a', 'A', true},     {'Z', 'z', true},     {'q', 'q', true},     {'@', '`', false},
      {'[', '{', false},    {'^', '~', false},    {'_', '\x7f', false}, {'\xc1', '\xe1', false},
      {'0', '\x10', false}, {'\xe1', 'A', false}, {'a', 'b', false},
  };
  for (std::size_t length = 1; length <= 25; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const auto& pair : pairs) {
        std::string field(length, 'k');
        std::string request(length, 'K');
        field[at] = pair.Field;
        request[at] = pair.Request;
        FillTable(Table, "T",
                  {{std::string(25, 'k')}, {field}, {std::string(length - 1, 'K') + "j"}},
                  {request});
        Resolve();
        EXPECT_EQ(Keys(), pair.Match ? std::vector<int>{2} : std::vector<int>{})
            << length << " " << at << " " << pair.Field << pair.Request;
        Run.TakeRaw();
      }
    }
  }
}

// The checks of the table name a key at its INDEX line, which the
// resolution records, so that they do not match the requests again.
TEST_F(KeyResolutionTest, RecordsTheIndexLineOfEachKey) {
  Run.State().NoteHeaderLines = true;
  FillTable(Table, "T", {{"a"}, {"b"}, {"c"}}, {"c", "x", "A", "b"});
  Table.IndexLines = {};
  Table.IndexLines[0] = 2;
  Table.IndexLines[1] = 2;
  Table.IndexLines[2] = 3;
  Table.IndexLines[3] = 5;
  Resolve();
  EXPECT_EQ(Keys(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(std::vector<std::int64_t>(Table.KeyLines.begin(), Table.KeyLines.begin() + 3),
            (std::vector<std::int64_t>{2, 3, 5}));
}

// The requests of a table of many fields, two of whose names differ in
// letter case alone: a key named twice is a key twice, a request finds its
// field in any letter case, and as many requests as Paradox allows (16) or
// more (17) all find theirs, wherever the field stands.
TEST_F(KeyResolutionTest, FindsEveryRequestAmongManyFields) {
  std::vector<FieldLine> fields;
  for (int i = 1; i <= 40; ++i) fields.push_back({Numbered("Field", i)});
  fields[30] = {"FIELD7"};
  const struct {
    std::vector<std::string> Requests;
    std::vector<int> Keys;
  } cases[] = {
      {{"Field1", "Field1"}, {1, 1}},
      {{"field7", "FIELD2", "fIeLd40"}, {31, 2, 40}},
      {{"Field40", "Field39", "field3"}, {40, 39, 3}},
  };
  for (const auto& c : cases) {
    FillTable(Table, "T", fields, c.Requests);
    Resolve();
    EXPECT_EQ(Keys(), c.Keys) << c.Requests[0];
    EXPECT_EQ(Run.TakeRaw(), "");
  }
  for (int count : {16, 17}) {
    std::vector<std::string> requests;
    std::vector<int> keys;
    for (int i = count; i >= 1; --i) {
      requests.push_back(Numbered("FIELD", 2 * i));
      keys.push_back(2 * i);
    }
    FillTable(Table, "T", fields, requests);
    Resolve();
    EXPECT_EQ(Keys(), keys) << count;
  }
}

TEST_F(KeyResolutionTest, ResolvingAgainStartsFromTheBeginning) {
  FillTable(Table, "T", {{"a"}, {"b"}}, {"b", "x"});
  Resolve();
  std::string first = Run.TakeRaw();
  Resolve();
  EXPECT_EQ(Run.TakeRaw(), first);
  EXPECT_EQ(Keys(), (std::vector<int>{2}));
}

}  // namespace
