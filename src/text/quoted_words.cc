// SPDX-License-Identifier: MIT
#include "text/quoted_words.h"

namespace {

constexpr char Quote = '"';

// Appends one character of a quoted name: as it is to the unquoted text, and
// as a non-blank to the masked one.
void PutNameCharacter(QuotedLine& room, char c) {
  room.Unquoted.Append(c);
  room.Masked.Append(c == ' ' ? '_' : c);
}

void PutCharacter(QuotedLine& room, char c) {
  room.Unquoted.Append(c);
  room.Masked.Append(c);
}

bool IsNameControl(char c) {
  auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// The quoted name that starts at `at` (its opening quote) of `text`, put into
// `room`; `at` is left after its closing quote. False when it is invalid.
bool TakeQuotedName(std::string_view text, std::size_t& at, QuotedLine& room) {
  std::size_t nameStart = room.Unquoted.Length();
  ++at;
  for (;;) {
    if (at == text.size()) return false;
    char c = text[at];
    if (c == Quote) {
      if (at + 1 < text.size() && text[at + 1] == Quote) {
        PutNameCharacter(room, Quote);
        at += 2;
        continue;
      }
      ++at;
      break;
    }
    if (IsNameControl(c)) return false;
    PutNameCharacter(room, c);
    ++at;
  }
  std::size_t nameLength = room.Unquoted.Length() - nameStart;
  if (nameLength == 0 || room.Unquoted[nameStart] == ' ') return false;
  return at == text.size() || text[at] == ' ';
}

// An invalid quoted name as the line writes it, for its diagnostic: from its
// opening quote to the blank after its closing one, or, when it is not
// closed, to the first blank.
std::string_view FaultyName(std::string_view text, std::size_t start) {
  std::size_t at = start + 1;
  while (at < text.size() &&
         !(text[at] == Quote && (at + 1 == text.size() || text[at + 1] != Quote))) {
    at += text[at] == Quote ? 2 : 1;
  }
  std::size_t end = text.find(' ', at < text.size() ? at : start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

bool SplitQuotedWords(WordList& words, const Str255& line, std::size_t quotable, QuotedLine& room,
                      std::string_view& faulty) {
  room.Unquoted.Clear();
  room.Masked.Clear();
  std::string_view text = line;
  std::size_t word = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      PutCharacter(room, text[at++]);
      continue;
    }
    ++word;
    if (word <= quotable && text[at] == Quote) {
      std::size_t start = at;
      if (!TakeQuotedName(text, at, room)) {
        faulty = FaultyName(text, start);
        return false;
      }
      continue;
    }
    while (at < text.size() && text[at] != ' ') PutCharacter(room, text[at++]);
  }
  SplitLineWords(words, room.Masked);
  words.Line = room.Unquoted.Data();
  return true;
}

std::string_view SplitText(const WordList& words, const Str255& line, const QuotedLine& room) {
  return words.Line == room.Unquoted.Data() ? room.Masked.View() : line.View();
}
