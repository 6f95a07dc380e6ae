// SPDX-License-Identifier: MIT
#include "reader/field_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "field_types/field_types.h"
#include "reader/record_reader.h"
#include "reader/text_drops.h"
#include "text/eight_chars.h"
#include "text/sixteen_chars.h"
#include "text/sixty_four_chars.h"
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

namespace {

// True while the block goes on: no Esc, no END or EOF read, no diagnostic
// pending, not at the end of the file. The end of the file is tested last:
// a line's fault is told, and its table closed, before the next line is read.
bool BlockGoesOn(TableReading& run) {
  if (PollEscape(run.Reader, run.Screen)) return false;
  if (run.BlockState == Block::EndSeen || run.Reader.EofRead) return false;
  if (run.ErrorCode != NoDiagnostic) return false;
  return !AtEnd(run.Reader);
}

// A command inside the block: END closes the table, EOF and any other command
// are faults. An EOF ends the definitions inside the table: diagnostic 10,
// or 11 when the block has no field yet; a LEVEL has its own, 17.
void TakeBlockCommand(TableReading& run) {
  switch (run.Reader.CommandFound) {
    case Command::End:
      run.BlockState = Block::EndSeen;
      break;
    case Command::Eof:
      run.ErrorCode = run.Table.FieldCount == 0 ? NoFieldData : UnexpectedEndOfFile;
      break;
    case Command::Level:
      run.BlockState = Block::Idle;
      run.ErrorCode = LevelInsideTable;
      break;
    default:
      run.BlockState = Block::Idle;
      run.ErrorCode = CommandInFieldBlock;
      break;
  }
}

// Sets `text` to the `length` characters from `from` of `line`, cut to its
// capacity, by copying its whole room from the line and cutting it to
// `length`: the line is the room of a Str255, 256 characters, so that copy
// stays within it unless the piece starts late in a long line, which is
// copied at its own length. (A buffered line, whose pieces all start in its
// first LineBlock characters, has LineBlock characters to read after its
// end, more than any such room.)
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
template <std::size_t Capacity>
void AssignFromLine(BoundedString<Capacity>& text, const char* line, std::size_t from,
                    std::size_t length) {
  constexpr std::size_t Room = BoundedString<Capacity>::RoomSize;
  static_assert(Room <= LineBlock);
  text.Clear();
  if (from + Room <= Str255::RoomSize) {
    std::memcpy(text.End(), line + from, Room);
    text.Grow(length);
  } else {
    text.Assign(std::string_view(line + from, length));
  }
}

// True when the comment of the words from `first` on, each after one blank,
// is longer than the 50 characters a field keeps.
bool CommentCut(const WordList& words, std::uint8_t first) {
  std::size_t length = 0;
  for (std::size_t i = first; i <= words.WordCount; ++i) length += 1u + words.Length[i - 1];
  return length > MaxComment;
}

// A bit for each word from word 2 on that has the full 31 characters, and
// so may have been cut: the lengths of the list looked at sixteen at a time.
unsigned FullWordsFrom2(const WordList& words) {
  constexpr char Full = static_cast<char>(MaxWordLength);
  const char* lengths = reinterpret_cast<const char*>(words.Length.data());
  unsigned full = EqualBits(LoadSixteen(lengths), Full) |
                  EqualBits(LoadSixteen(lengths + MaxWords - 16), Full) << (MaxWords - 16);
  unsigned inUse = (1u << words.WordCount) - 1;
  return full & inUse & ~1u;
}

// For each level a definition may name (NoLevel and 3 to 7), the place in
// FieldTypes of the type each first byte of a type word writes, in either
// letter case, or FieldTypeCount where it writes none at that level: one
// look for every field line.
using WrittenTypes = std::array<std::array<std::uint8_t, 256>, 8>;

constexpr WrittenTypes WrittenTypesOfLevels = [] {
  WrittenTypes places{};
  for (std::size_t level = 0; level < places.size(); ++level) {
    places[level].fill(static_cast<std::uint8_t>(FieldTypeCount));
    for (std::size_t i = 0; i < FieldTypeCount; ++i) {
      const FieldType& type = FieldTypes[i];
      bool written = level == NoLevel ? type.Definable : type.Level <= level;
      if (!written) continue;
      auto upper = static_cast<unsigned char>(type.Letter);
      places[level][upper] = static_cast<std::uint8_t>(i);
      if (upper >= 'A' && upper <= 'Z') places[level][upper + ('a' - 'A')] = places[level][upper];
    }
  }
  return places;
}();

// The type that the first character of a type word names, as the
// definition may write it at the table's level: a letter of no type, or of
// one the table cannot have, is none.
const FieldType& WrittenType(char first, std::uint8_t level) {
  return FieldTypes[WrittenTypesOfLevels[level][static_cast<unsigned char>(first)]];
}

// The same of the type word of the list (word 2).
const FieldType& WrittenType(const WordList& words, std::uint8_t level) {
  return WrittenType(words(2)[0], level);
}

// For the checks of the table: the line of the field this line defines,
// and, for the check of Paradox's rules, what the line held that the field
// cannot keep. The words lost and cut are looked for only when a word has
// the full 31 characters or the list the full 20; the comment starts at word
// 3, or at word 4 for a type with a length.
[[gnu::noinline]] void NoteFieldLine(TableReading& run) {
  const WordList& words = run.Words;
  TableDef& table = run.Table;
  if (table.FieldCount < MaxFields)
    table.FieldLines[table.FieldCount] = run.Reader.LineNumber.LastPlaces();
  if (!run.ParadoxRules) return;
  std::uint16_t what = words.Length[0] > MaxFieldName ? FieldNameOver25 : 0;
  if (words.WordCount == MaxWords || FullWordsFrom2(words) != 0) {
    what |= WordDrops(words, SplitText(words, run.Reader.Params, run.Quoted), 2);
  }
  std::uint8_t first = words.WordCount >= 2 && WrittenType(words, table.Level).TakesLength ? 4 : 3;
  // The comment is never longer than the line from its first word to the
  // end of its last: only a longer span is counted word by word.
  if (words.WordCount >= first) {
    std::size_t last = words.WordCount;
    std::size_t span = words.Start[last - 1] + words.Length[last - 1] - words.Start[first - 1] + 1;
    if (span > MaxComment && CommentCut(words, first)) what |= CommentOver49;
  }
  if (what != 0 || ReaderMetDrop(run.Reader)) {
    NoteDrops(table, run.Reader, DropLine::Field, words(1), what);
  }
}

// The value of a length word of one to three decimal digits, the usual one,
// or -1 for any other word. Its first eight characters are read whatever its
// length (the caller makes them its own to read) and looked at as one word,
// so that the number of digits takes no branch: the digits less '0' are
// the bytes 0 to 9, which reach no high bit when 0x76 is added; moved up to
// end in byte 2, they are summed by place.
int PlainLengthValue(const char* word, std::size_t length) {
  constexpr std::uint64_t Ones = 0x01010101;
  std::size_t count = std::min<std::size_t>(length, 4);
  std::uint64_t inWord = (std::uint64_t{1} << (8 * count)) - 1;
  std::uint64_t digits = (EightChars(word) - Ones * '0') & inWord;
  bool plain = (count - 1 < 3) & ((((digits + Ones * 0x76) | digits) & Ones * 0x80) == 0);
  std::uint64_t placed = digits << (8 * ((3 - count) & 3));
  auto value =
      static_cast<int>(((placed & 0xFF) * 10 + (placed >> 8 & 0xFF)) * 10 + (placed >> 16 & 0xFF));
  return plain ? value : -1;
}

// The same of the length word of the list (word 3).
int PlainLengthValue(const WordList& words) {
  if (words.WordCount < 3) return -1;
  char word[8] = {};
  std::memcpy(word, words.Line + words.Start[2], std::min<std::size_t>(words.Length[2], 4));
  return PlainLengthValue(word, words.Length[2]);
}

// The length code of a field whose type takes a length, from its length
// word (word 3): true, with `code` set, when the word reads as a length in
// the type's range. A word of one to three decimal digits, the usual one, is
// stored as it is written; any other is read as a length word and stored as
// its value in decimal.
bool LengthCodeOf(const WordList& words, const FieldType& type, BoundedString<3>& code) {
  long long value = PlainLengthValue(words);
  if (value >= 0) {
    if (value < type.MinLength || value > type.MaxLength) return false;
    AssignFromLine(code, words.Line, words.Start[2], words.Length[2]);
    return true;
  }
  if (words.WordCount < 3 || !ReadLengthWord(words(3), value)) return false;
  if (value < type.MinLength || value > type.MaxLength) return false;
  code = NumStr(value, 0, ' ');
  return true;
}

// The length of a field whose type takes one. Returns the number of the
// first comment word, 0 for none.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
[[gnu::always_inline]] inline std::uint8_t ReadLength(TableReading& run, const FieldType& type,
                                                      FieldDef& field) {
  const WordList& words = run.Words;
  if (!LengthCodeOf(words, type, field.LengthCode)) {
    field.LengthCode = words(3);
    RaiseFieldDiagnostic(run, InvalidTypeCode, words(1), DiagnosticReason::Length);
    return 0;
  }
  TableDef& table = run.Table;
  table.MaxLengthWidth =
      std::max(table.MaxLengthWidth, static_cast<std::uint8_t>(field.LengthCode.Length()));
  return words.WordCount > 3 ? 4 : 0;
}

// A type word the table cannot have: diagnostic 18 for the letter of a type
// of a later format than the table's LEVEL, 7 for any other.
[[gnu::cold]] void RaiseTypeDiagnostic(TableReading& run) {
  const WordList& words = run.Words;
  const FieldType& type = TypeOfLetter(UpCase(words(2)[0]));
  if (run.Table.Level != NoLevel && type.Letter != 0 && words.Length[1] == 1) {
    RaiseFieldDiagnostic(run, TypeNeedsLevel, words(1));
    run.ErrorType = type.Letter;
    return;
  }
  RaiseFieldDiagnostic(run, InvalidTypeCode, words(1), DiagnosticReason::TypeLetter);
}

// The type code (the first character of word 2, upper-cased) and, for a
// type that takes one, the length. Returns the number of the first comment
// word, 0 for none.
template <bool Levelled>
std::uint8_t ReadTypeAndLength(TableReading& run, FieldDef& field) {
  const WordList& words = run.Words;
  field.TypeCode.Clear();
  field.TypeCode.Append(UpCase(words(2)[0]));
  field.LengthCode.Clear();
  const FieldType& type = WrittenType(words, Levelled ? run.Table.Level : NoLevel);
  // Under a LEVEL the type word is its letter alone: "Money" is no memo.
  if (type.Letter == 0 || (Levelled && words.Length[1] != 1)) {
    RaiseTypeDiagnostic(run);
    return 0;
  }
  if (type.TakesLength) return ReadLength(run, type, field);
  return words.WordCount > 2 ? 3 : 0;
}

// Appends the characters from `from` up to `to` of `line` to the comment.
// The first piece is the whole comment when its words stand one blank apart.
void AppendCommentPiece(BoundedString<MaxComment>& comment, const char* line, std::size_t from,
                        std::size_t to) {
  if (comment.Empty()) {
    AssignFromLine(comment, line, from, to - from);
  } else {
    comment.Append(std::string_view(line + from, to - from));
  }
}

// Bit k set when word k + 2 starts one blank after the end of word k + 1 as
// the list keeps it (a cut word ends at its 31st character, so the word after
// it never counts): a run of such words stands in the line as the words
// joined by single blanks. The distances are taken for every pair of places
// of the list, used or not, and looked at sixteen at a time.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
std::uint32_t OneBlankAfter(const WordList& words) {
  constexpr std::size_t Pairs = MaxWords - 1;
  std::array<char, Pairs> gaps;
  for (std::size_t k = 0; k < Pairs; ++k) {
    gaps[k] = static_cast<char>(words.Start[k + 1] - words.Start[k] - words.Length[k]);
  }
  return EqualBits(LoadSixteen(gaps.data()), 1) |
         EqualBits(LoadSixteen(gaps.data() + Pairs - 16), 1) << (Pairs - 16);
}

// The comment words from word `first` on go in as pieces of the line, each
// with the blank that stands before it (every word after the first follows a
// blank). Words with one blank between them already stand as the comment
// keeps them, so each run of such words goes in as one piece; the usual
// comment is one such run, found without a loop over its words.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
[[gnu::always_inline]] inline void TakeComment(FieldDef& field, const WordList& words,
                                               std::uint8_t first) {
  field.FieldComment.Clear();
  if (first == 0) return;
  const char* text = words.Line;
  std::size_t last = words.WordCount;
  std::size_t from = words.Start[first - 1] - 1u;
  // The bits of the pairs of words from `first` to the last, bits first - 1
  // to last - 2: the higher power of two less the lower sets every bit from
  // the lower one up to below the higher. When each of those words follows
  // the one before by a single blank, the comment is one piece of the line.
  std::uint32_t after = (1u << (last - 1)) - (1u << (first - 1));
  if ((OneBlankAfter(words) & after) == after) {
    AssignFromLine(field.FieldComment, text, from,
                   words.Start[last - 1] + words.Length[last - 1] - from);
    return;
  }
  std::size_t to = from;
  for (std::size_t i = first; i <= last; ++i) {
    std::size_t start = words.Start[i - 1];
    if (start != to + 1) {
      AppendCommentPiece(field.FieldComment, text, from, to);
      from = start - 1;
    }
    to = start + words.Length[i - 1];
  }
  AppendCommentPiece(field.FieldComment, text, from, to);
}

// Under a LEVEL, a field line whose name is quoted is split again, the name
// one word without its quotes; false, with diagnostic 19 pending, when the
// quoted name is invalid.
[[gnu::cold]] bool SplitQuotedName(TableReading& run) {
  std::string_view faulty;
  if (SplitQuotedWords(run.Words, run.Reader.Params, 1, run.Quoted, faulty)) return true;
  if (run.NoteLines) NoteFieldLine(run);
  RaiseFieldDiagnostic(run, InvalidQuotedName, faulty);
  return false;
}

// One data line of the block: its words, the name width, and a new field
// unless the line is faulty. `Levelled`: the table names a LEVEL, and may
// quote its names.
template <bool Levelled>
void ReadFieldLine(TableReading& run) {
  TableDef& table = run.Table;
  WordList& words = run.Words;
  // The words refer to Params, which stays as it is until the next record
  // is read; every record the block takes is split again.
  SplitLineWords(words, run.Reader.Params);
  if (Levelled && words.WordCount > 0 && words(1)[0] == '"' && !SplitQuotedName(run)) return;
  if (words(1).size() > table.MaxNameWidth) {
    table.MaxNameWidth = static_cast<std::uint8_t>(words(1).size());
  }
  // Noted before the line's faults: a tab that joins a name and its type
  // is why the line has too few words.
  if (run.NoteLines) NoteFieldLine(run);
  if (words.WordCount < 2) {
    RaiseFieldDiagnostic(run, TooFewParameters, words(1));
    return;
  }
  if (table.FieldCount == MaxFields) {
    RaiseFieldDiagnostic(run, TooManyFields, words(1));
    return;
  }
  ++table.FieldCount;
  FieldDef& field = table.Field(table.FieldCount);
  AssignFromLine(field.FieldName, words.Line, words.Start[0], words.Length[0]);
  field.NamePlain = false;
  field.CommentPlain = false;
  std::uint8_t firstCommentWord = ReadTypeAndLength<Levelled>(run, field);
  TakeComment(field, words, firstCommentWord);
}

// A field line of a table that names a LEVEL, kept out of the loop that
// reads those of a table without one, which are read as they always were.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
[[gnu::noinline]] void ReadLevelledFieldLine(TableReading& run) {
  ReadFieldLine<true>(run);
}

// The field lines that stand whole in the read buffer (PeekBufferedLine),
// nearly all of them, are taken there: their words are found from the bits
// of the line's blanks, and the name, type, length and comment go into the
// store from the buffer, with no copy of the line and no word list. A line
// that the split would cut (a word over 31 characters, more than 20 words)
// or that raises a diagnostic is left to NextRecord and ReadFieldLine, as
// is every other line; the two paths store the same.

// The words of a buffered line: a bit for the first and one for the last
// character of each, taken lowest first.
struct WordBits {
  std::uint64_t Starts = 0;
  std::uint64_t Lasts = 0;
};

// A word of a buffered line: its first place and the place after it.
struct WordPlace {
  std::size_t Start = 0;
  std::size_t End = 0;
  std::size_t Length() const { return End - Start; }
};

inline WordPlace TakeWord(WordBits& bits) {
  WordPlace word{static_cast<std::size_t>(std::countr_zero(bits.Starts)),
                 static_cast<std::size_t>(std::countr_zero(bits.Lasts)) + 1};
  bits.Starts &= bits.Starts - 1;
  bits.Lasts &= bits.Lasts - 1;
  return word;
}

// The number of bits set in `bits`: counted in place two bits at a time,
// then four and eight, and the eight counts summed by one multiply. The
// processor may have no instruction that counts them, and without one
// std::popcount is a call of the library's own loop.
constexpr std::size_t SetBitCount(std::uint64_t bits) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  bits -= (bits >> 1) & (Ones * 0x55);
  bits = (bits & (Ones * 0x33)) + ((bits >> 2) & (Ones * 0x33));
  bits = (bits + (bits >> 4)) & (Ones * 0x0F);
  return static_cast<std::size_t>((bits * Ones) >> 56);
}
static_assert(SetBitCount(0) == 0 && SetBitCount(~std::uint64_t{0}) == 64 &&
              SetBitCount(0x8000000000000001ULL) == 2);

// The words of a buffered line; false unless there are 2 to 20 of them and
// none is longer than 31 characters, which the split would cut. Only a
// line long enough for 21 words has its words counted.
inline bool BufferedWords(const BufferedLine& line, WordBits& bits) {
  std::uint64_t marks = line.Marks;
  bits.Starts = marks & ~(marks << 1);
  bits.Lasts = marks & ~(marks >> 1);
  if ((bits.Starts & (bits.Starts - 1)) == 0) return false;
  // Only a line long enough for a word of 32 characters, or for 21 words,
  // is looked at for them. Bit k of `run` is left where the 32 characters
  // from k are all non-blank.
  static_assert(MaxWordLength == 31);
  if (line.Length > MaxWordLength) {
    std::uint64_t run = marks & marks >> 1;
    run &= run >> 2;
    run &= run >> 4;
    run &= run >> 8;
    if ((run & run >> 16) != 0) return false;
  }
  return (line.Length < 2 * MaxWords + 1 || SetBitCount(bits.Starts) <= MaxWords);
}

// The comment of a buffered line, its words from the first left in `bits`
// on, each after one blank; returns the comment's length before its cut to
// the 50 characters a field keeps. The usual comment, whose words stand one
// blank apart, is one piece of the line up to its end.
inline std::size_t TakeBufferedComment(FieldDef& field, const BufferedLine& line, WordBits bits) {
  BoundedString<MaxComment>& comment = field.FieldComment;
  comment.Clear();
  if (bits.Starts == 0) return 0;
  auto from = static_cast<std::size_t>(std::countr_zero(bits.Starts));
  // Bit k of `doubles` is set where characters k and k + 1 of the line are
  // blanks (all those past the line count as blanks).
  std::uint64_t doubles = ~line.Marks & ~line.Marks >> 1;
  if (((doubles & ((std::uint64_t{1} << line.Length) - 1)) >> from) == 0) {
    AssignFromLine(comment, line.Text, from - 1, line.Length - from + 1);
    return line.Length - from + 1;
  }
  std::size_t length = 0;
  while (bits.Starts != 0) {
    WordPlace word = TakeWord(bits);
    comment.Append(' ');
    comment.Append(std::string_view(line.Text + word.Start, word.Length()));
    length += 1 + word.Length();
  }
  return length;
}

// For the checks of the table, as NoteFieldLine notes a line the split
// read: a buffered line has no word cut or lost, and is neither cut nor
// holds a control character.
[[gnu::noinline]] void NoteBufferedFieldLine(TableReading& run, std::string_view name,
                                             std::size_t commentLength) {
  TableDef& table = run.Table;
  table.FieldLines[table.FieldCount - 1] = run.Reader.LineNumber.LastPlaces();
  if (!run.ParadoxRules) return;
  std::uint16_t what = name.size() > MaxFieldName ? FieldNameOver25 : 0;
  if (commentLength > MaxComment) what |= CommentOver49;
  if (what != 0) NoteDrops(table, run.Reader, DropLine::Field, name, what);
}

// Whether the name of a buffered line holds none of { } ' and NUL, and the
// rest of the line, where its comment stands, no brace: the line's
// characters looked at once, for all of them at a time. A buffered line
// holds no NUL, a control character; the look takes '|', '~' and DEL with
// the braces, and a text that holds one of them is left to the declarations'
// own look, as is a type word that holds one.
[[gnu::always_inline]] inline void MarkPlainTexts(FieldDef& field, const BufferedLine& line,
                                                  std::size_t nameEnd, bool look) {
  if (!look) {
    field.NamePlain = false;
    field.CommentPlain = false;
    return;
  }
  std::uint64_t marked = BraceOrQuoteBits64(line.Text) & line.Marks;
  std::uint64_t inName = (std::uint64_t{1} << nameEnd) - 1;
  field.NamePlain = (marked & inName) == 0;
  field.CommentPlain = (marked & ~inName) == 0;
}

// What the field block did with the next line where it stands in the read
// buffer: read it as a field, read past it as NextRecord reads past a
// comment or a blank line, or left it to NextRecord, with nothing read.
enum class Buffered : std::uint8_t { Left, Field, Skipped };

// Takes the next line where it stands in the read buffer, when it is a
// comment, a blank line or a field line that makes a field without a
// fault. `Levelled` as for ReadFieldLine, whose quoted names are left to it.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
template <bool Levelled>
[[gnu::always_inline]] inline Buffered TakeBufferedFieldLine(TableReading& run) {
  BufferedLine line;
  WordBits bits;
  TableDef& table = run.Table;
  if (!PeekBufferedLine(run.Reader, line) || line.Kind == LineKind::Command) return Buffered::Left;
  if (line.Kind == LineKind::Skipped) {
    TakeBufferedLine(run.Reader, line, run.Screen);
    return Buffered::Skipped;
  }
  if (!BufferedWords(line, bits)) return Buffered::Left;
  if (table.FieldCount == MaxFields) return Buffered::Left;
  const char* text = line.Text;
  WordPlace name = TakeWord(bits);
  WordPlace typeWord = TakeWord(bits);
  if (Levelled && (text[name.Start] == '"' || typeWord.Length() != 1)) return Buffered::Left;
  const FieldType& type = WrittenType(text[typeWord.Start], Levelled ? table.Level : NoLevel);
  if (type.Letter == 0) return Buffered::Left;
  WordPlace length;
  if (type.TakesLength) {
    if (bits.Starts == 0) return Buffered::Left;
    length = TakeWord(bits);
    int value = PlainLengthValue(text + length.Start, length.Length());
    if (value < type.MinLength || value > type.MaxLength) return Buffered::Left;
  }

  TakeBufferedLine(run.Reader, line, run.Screen);
  table.MaxNameWidth = std::max(table.MaxNameWidth, static_cast<std::uint8_t>(name.Length()));
  FieldDef& field = table.Field(++table.FieldCount);
  AssignFromLine(field.FieldName, text, name.Start, name.Length());
  // The type word's first character in capitals is its type's letter.
  field.TypeCode.Clear();
  field.TypeCode.Append(type.Letter);
  field.LengthCode.Clear();
  if (type.TakesLength) {
    AssignFromLine(field.LengthCode, text, length.Start, length.Length());
    table.MaxLengthWidth =
        std::max(table.MaxLengthWidth, static_cast<std::uint8_t>(length.Length()));
  }
  MarkPlainTexts(field, line, name.End, run.MarkPlainTexts);
  std::size_t commentLength = TakeBufferedComment(field, line, bits);
  if (run.NoteLines) NoteBufferedFieldLine(run, {text + name.Start, name.Length()}, commentLength);
  return Buffered::Field;
}

// The same for a table that names a LEVEL, kept apart as ReadLevelledFieldLine is.
[[gnu::noinline]] Buffered TakeLevelledBufferedFieldLine(TableReading& run) {
  return TakeBufferedFieldLine<true>(run);
}
}  // namespace

void ReadFieldBlock(TableReading& run) {
  if (run.BlockState != Block::InTable) {
    run.ErrorCode = FieldsOutsideTable;
    run.ErrorReason = DiagnosticReason::NoTableOpen;
    return;
  }
  run.Table.FieldCount = 0;
  run.Table.MaxNameWidth = 0;
  run.Table.MaxLengthWidth = 0;
  while (BlockGoesOn(run)) {
    Buffered taken = run.Table.Level == NoLevel ? TakeBufferedFieldLine<false>(run)
                                                : TakeLevelledBufferedFieldLine(run);
    // After a line that gives no record, NextRecord ends its record, an
    // empty one, at the end of the file, and the block ends with it.
    if (taken == Buffered::Skipped && AtEnd(run.Reader)) return;
    if (taken != Buffered::Left) continue;
    NextRecord(run.Reader, run.Words, run.Screen);
    if (run.Reader.CommandFound != Command::None) {
      TakeBlockCommand(run);
      continue;
    }
    // The empty record at the end of the file, or after a flush that met a
    // ~EOF line, ends the block; the driver reports the table that is still
    // open.
    if (run.Reader.Params.Empty()) return;
    if (run.Table.Level == NoLevel) {
      ReadFieldLine<false>(run);
    } else {
      ReadLevelledFieldLine(run);
    }
  }
}
