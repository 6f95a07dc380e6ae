// SPDX-License-Identifier: MIT
#include "reader/text_drops.h"

namespace {

// The end of the word that starts at `start` of `line`, however long it is.
std::size_t WordEnd(std::string_view line, std::size_t start) {
  std::size_t end = line.find(' ', start);
  return end == std::string_view::npos ? line.size() : end;
}

}  // namespace

std::uint16_t WordDrops(const WordList& words, std::string_view line, std::size_t from) {
  std::uint16_t what = 0;
  // A word shorter than the 31 characters the list keeps is whole; only one
  // of 31 is looked for its end in the line.
  for (std::size_t w = from; w <= words.WordCount; ++w) {
    if (words.Length[w - 1] < MaxWordLength) continue;
    std::size_t start = words.Start[w - 1];
    if (WordEnd(line, start) - start > MaxWordLength) what |= WordOver31;
  }
  if (words.WordCount == MaxWords) {
    std::size_t end = WordEnd(line, words.Start[MaxWords - 1]);
    if (line.find_first_not_of(' ', end) != std::string_view::npos) what |= WordsOver20;
  }
  return what;
}

void NoteDrops(TableDef& table, const ReaderState& reader, DropLine kind, std::string_view subject,
               std::uint16_t what) {
  DecimalCounter::Places places = reader.LineNumber.LastPlaces();
  if (reader.CutLine == places) what |= LineOver255;
  if (reader.ControlLine == places &&
      reader.CurrentLine.View().find('\t') != std::string_view::npos) {
    what |= TabInLine;
  }
  if (what == 0) return;
  std::int64_t line = DecimalCounter::ValueOf(places);
  if (!table.Drops.empty() && table.Drops.back().Line == line) {
    table.Drops.back().What |= what;
    return;
  }
  LineDrops drops;
  drops.Line = line;
  drops.Kind = kind;
  drops.What = what;
  drops.Subject = subject;
  table.Drops.push_back(drops);
}
