#include "reader/field_block.h"

#include "reader/record_reader.h"
#include "text/text_ops.h"

namespace {

constexpr long long Saturated = 1'000'000;

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  char up = UpCase(c);
  if (up >= 'A' && up <= 'F') return up - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadLengthWord(std::string_view word, long long& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  int base = 10;
  if (i < word.size() && word[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == word.size()) return false;
  value = 0;
  for (; i < word.size(); ++i) {
    int digit = base == 16 ? HexDigit(word[i]) : (IsDigit(word[i]) ? word[i] - '0' : -1);
    if (digit < 0) return false;
    value = value * base + digit;
    if (value > Saturated) value = Saturated;
  }
  if (negative) value = -value;
  return true;
}

BoundedString<3> LengthCodeOf(std::string_view word, long long value) {
  bool plainDigits = !word.empty() && word.size() <= 3;
  for (char c : word) plainDigits = plainDigits && IsDigit(c);
  if (plainDigits) return BoundedString<3>(word);
  return BoundedString<3>(NumStr(value, 0, ' '));
}

void ReadFieldBlock(TableReading& run) {
  TableDef& table = run.Table;
  ReaderState& reader = run.Reader;
  WordList& words = run.Words;
  if (run.BlockState != Block::InTable) {
    run.ErrorCode = FieldsOutsideTable;
    return;
  }
  table.FieldCount = 0;
  table.MaxNameWidth = 0;
  table.MaxLengthWidth = 0;

  for (;;) {
    if (reader.AtEnd) return;
    if (EscapePressed(run.Screen)) {
      run.EscapeSeen = true;
      return;
    }
    if (run.BlockState == Block::EndSeen || run.BlockState == Block::EofSeen) return;
    if (run.ErrorCode != NoDiagnostic) return;

    NextRecord(reader, words, run.Screen);
    if (reader.CommandFound) {
      if (reader.CommandWord == "END") {
        run.BlockState = Block::EndSeen;
      } else if (reader.CommandWord == "EOF") {
        run.BlockState = Block::EofSeen;
        run.ErrorCode = UnexpectedEndOfFile;
      } else {
        run.BlockState = Block::Idle;
        run.ErrorCode = CommandInFieldBlock;
      }
      continue;
    }
    // The empty record at the end of the file ends the block; the driver
    // reports the table that is still open.
    if (reader.Params.Empty()) return;

    SplitWords(words, reader.Params);
    if (words(1).size() > table.MaxNameWidth) {
      table.MaxNameWidth = static_cast<std::uint8_t>(words(1).size());
    }
    if (words.WordCount < 2) {
      RaiseFieldDiagnostic(run, TooFewParameters, words(1));
      continue;
    }
    if (table.FieldCount == MaxFields) {
      RaiseFieldDiagnostic(run, TooManyFields, words(1));
      continue;
    }
    ++table.FieldCount;
    FieldDef& field = table.Field(table.FieldCount);
    field.FieldName = words(1);
    // Word 2 is replaced by its first character upper-cased: the type code.
    char type = UpCase(words(2)[0]);
    words.Text[words.Start[1]] = type;
    words.Length[1] = 1;
    field.TypeCode.Clear();
    field.TypeCode.Append(type);
    field.LengthCode.Clear();
    field.FieldComment.Clear();
    std::uint8_t firstCommentWord = 0;

    switch (type) {
      case '$':
      case 'D':
      case 'S':
      case 'N':
        if (words.WordCount > 2) firstCommentWord = 3;
        break;
      case 'A': {
        long long value = 0;
        bool read = words.WordCount >= 3 && ReadLengthWord(words(3), value);
        if (!read || value < 1 || value > 255) {
          field.LengthCode = words(3);
          RaiseFieldDiagnostic(run, InvalidTypeCode, words(1));
          break;
        }
        field.LengthCode = LengthCodeOf(words(3), value);
        if (words.WordCount > 3) firstCommentWord = 4;
        if (field.LengthCode.Length() > table.MaxLengthWidth) {
          table.MaxLengthWidth = static_cast<std::uint8_t>(field.LengthCode.Length());
        }
        break;
      }
      default:
        RaiseFieldDiagnostic(run, InvalidTypeCode, words(1));
        break;
    }

    // The comment words go in as pieces of the line, each with the blank
    // that stands before it (every word after the first follows a blank).
    // Words with one blank between them already stand as the comment keeps
    // them, so each run of such words goes in as one piece.
    if (firstCommentWord > 0) {
      const char* text = words.Text.Data();
      std::size_t from = words.Start[firstCommentWord - 1] - 1u;
      std::size_t to = from;
      for (std::size_t i = firstCommentWord; i <= words.WordCount; ++i) {
        std::size_t start = words.Start[i - 1];
        if (start != to + 1) {
          field.FieldComment.Append(std::string_view(text + from, to - from));
          from = start - 1;
        }
        to = start + words.Length[i - 1];
      }
      field.FieldComment.Append(std::string_view(text + from, to - from));
    }
  }
}
