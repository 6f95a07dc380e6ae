// SPDX-License-Identifier: MIT
#include "reader/table_header.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "field_types/field_types.h"
#include "reader/text_drops.h"
#include "text/text_ops.h"

namespace {

// What each character may be in a Pascal identifier: its first character
// (a letter or '_'), one after it (those and the digits), or neither.
constexpr std::uint8_t MayStart = 1;
constexpr std::uint8_t MayFollow = 2;
constexpr std::array<std::uint8_t, 256> IdentifierCharacters = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    auto character = static_cast<char>(c);
    if (IsLetter(character) || character == '_') kinds[c] = MayStart | MayFollow;
    if (IsDigit(character)) kinds[c] = MayFollow;
  }
  return kinds;
}();

}  // namespace

bool IsPascalIdentifier(std::string_view name) {
  if (name.empty()) return true;
  // One look at a table for each character instead of three comparisons.
  if ((IdentifierCharacters[static_cast<unsigned char>(name[0])] & MayStart) == 0) return false;
  for (char c : name.substr(1)) {
    if ((IdentifierCharacters[static_cast<unsigned char>(c)] & MayFollow) == 0) return false;
  }
  return true;
}

std::string_view TableNameOf(std::string_view params) {
  return params.substr(0, std::min(TableNameEnd(params), TableNameText::MaxLength));
}

namespace {

// The banner before its title is written over it: "{", 76 dashes, "}".
constexpr std::string_view BannerRule =
    "{----------------------------------------------------------------------------}";
constexpr std::string_view TitleStart = " Paradox Table - ";

// The title " Paradox Table - " + description + " " over positions 19 to 77
// at most: position 78 always keeps the closing brace, or the comment would
// swallow the declarations after it. The fixed start always fits, so only
// the description is cut: true when it is.
bool WriteBannerTitle(BannerText& banner, std::string_view description) {
  constexpr std::size_t TitleAt = 18;
  constexpr std::size_t TitleEnd = 77;
  constexpr std::size_t DescriptionAt = TitleAt + TitleStart.size();
  static_assert(TitleEnd - DescriptionAt == MaxTitle);
  banner = BannerRule;
  char* text = &banner[0];
  std::copy_n(TitleStart.data(), TitleStart.size(), text + TitleAt);
  std::size_t take = std::min(description.size(), TitleEnd - DescriptionAt);
  std::copy_n(description.data(), take, text + DescriptionAt);
  if (DescriptionAt + take < TitleEnd) text[DescriptionAt + take] = ' ';
  return take < description.size();
}

// The drops of an INDEX line: key names lost after the 20th word, or cut
// to the 25 characters a request keeps.
void NoteIndexDrops(TableReading& run) {
  const WordList& words = run.Words;
  std::uint16_t what =
      WordDrops(words, SplitText(words, run.Reader.Params, run.Quoted), 1) & WordsOver20;
  std::string_view cut;
  for (std::size_t i = 1; i <= words.WordCount && cut.empty(); ++i) {
    if (words.Length[i - 1] > MaxIndexName) cut = words(i);
  }
  if (!cut.empty()) what |= KeyNameOver25;
  NoteDrops(run.Table, run.Reader, DropLine::Index, cut, what);
}

}  // namespace

void StartTable(TableReading& run) {
  TableDef& table = run.Table;
  Str255& params = run.Reader.Params;
  if (run.BlockState == Block::InTable) {
    run.BlockState = Block::Idle;
    run.ErrorCode = NameBeforeEnd;
    return;
  }
  run.BlockState = Block::InTable;
  HoldLines(run.Reader.Report);

  // The name ends before the first blank; without one, or with a blank
  // first, it is the whole text.
  const std::string_view text = params;
  std::size_t nameEnd = TableNameEnd(text);
  table.TableName = text.substr(0, nameEnd);
  run.NameHash = TableNameHash(table.TableName);
  std::uint16_t drops = nameEnd > table.TableName.MaxLength ? TableNameOver78 : 0;

  table.Level = run.LevelInForce;
  table.SaveAll = false;
  table.FieldCount = 0;
  table.KeyCount = 0;
  table.IndexRequestCount = 0;
  table.Named = true;
  table.Terminated = false;
  table.Generated = false;
  table.Drops.clear();
  run.ErrorCode = NoDiagnostic;

  // The description begins at the first character after the name that is
  // not a blank; without one it is empty.
  std::size_t descriptionStart = text.find_first_not_of(' ', nameEnd);
  if (descriptionStart == std::string_view::npos) descriptionStart = text.size();
  params = text.substr(descriptionStart);

  if (WriteBannerTitle(table.BannerLine, params)) drops |= TitleCut;
  if (run.NoteHeaderLines) {
    table.NameLine = DecimalCounter::ValueOf(run.Reader.LineNumber.LastPlaces());
  }
  if (run.ParadoxRules && (drops != 0 || ReaderMetDrop(run.Reader))) {
    NoteDrops(table, run.Reader, DropLine::Name, table.TableName, drops);
  }

  if (!IsPascalIdentifier(table.TableName)) {
    run.ErrorCode = InvalidTableName;
  } else if (HasTableName(run.GeneratedNames, table.TableName, run.NameHash)) {
    // Pascal ignores letter case: the block would declare the same identifiers.
    run.ErrorCode = TableNameUsed;
  }
}

void AddIndexRequests(TableReading& run) {
  TableDef& table = run.Table;
  if (run.BlockState != Block::InTable) {
    run.ErrorCode = IndexOutsideTable;
    run.ErrorReason = DiagnosticReason::NoTableOpen;
    return;
  }
  // Params stays as it is until the next record is read: the words refer to
  // it instead of a copy.
  const WordList& words = run.Words;
  SplitLineWords(run.Words, run.Reader.Params);
  // Under a LEVEL every key name may be quoted.
  if (table.Level != NoLevel && run.Reader.Params.View().find('"') != std::string_view::npos) {
    std::string_view faulty;
    if (!SplitQuotedWords(run.Words, run.Reader.Params, MaxWords, run.Quoted, faulty)) {
      RaiseFieldDiagnostic(run, InvalidQuotedName, faulty);
      return;
    }
  }
  // INDEX lines are few (one or two a table): each is looked at whole.
  std::int64_t line =
      run.NoteHeaderLines ? DecimalCounter::ValueOf(run.Reader.LineNumber.LastPlaces()) : 0;
  if (run.ParadoxRules) NoteIndexDrops(run);
  for (std::uint8_t i = 1; i <= words.WordCount; ++i) {
    if (table.IndexRequestCount == MaxIndexRequests) {
      run.ErrorCode = TooManyKeys;
      return;
    }
    ++table.IndexRequestCount;
    table.KeyFieldList[table.IndexRequestCount - 1] = 0;
    table.IndexRequests[table.IndexRequestCount - 1] = words(i);
    table.IndexLines[table.IndexRequestCount - 1] = line;
  }
}

void TakeLevel(TableReading& run) {
  if (run.BlockState == Block::InTable) {
    run.BlockState = Block::Idle;
    run.ErrorCode = LevelInsideTable;
    return;
  }
  // The level word is the whole parameter text, one digit.
  std::string_view word = run.Reader.Params;
  bool digit = word.size() == 1 && IsDigit(word[0]);
  const TableLevel* format = digit ? FindLevel(static_cast<std::uint8_t>(word[0] - '0')) : nullptr;
  if (format == nullptr) {
    OutsideTableDiagnostic(run.Reader.Report, run.Reader.LineNumber.Value(), InvalidLevel);
    return;
  }
  run.LevelInForce = format->Level;
}
