// SPDX-License-Identifier: MIT
#include "generator/pascal_text.h"

#include <algorithm>

namespace {

// The blanks that fill a column of `width` after a text of `length` characters.
void AppendColumnFill(LineText& line, std::size_t length, std::size_t width) {
  if (length < width) line.AppendFill(' ', width - length);
}

}  // namespace

void AppendCommentSafe(LineText& line, std::string_view text, std::size_t width) {
  std::size_t start = line.Length();
  line.Append(text);
  MendCommentCopy(line, start, text, width);
}

void MendCommentCopy(LineText& line, std::size_t start, std::string_view text, std::size_t width) {
  // The text went in as one copy. Braces are rare: they are looked for in
  // the text, and only those found are replaced in the copy.
  std::string_view copied = text.substr(0, line.Length() - start);
  for (std::size_t at = copied.find('{'); at != copied.npos; at = copied.find('{', at + 1)) {
    line[start + at] = '(';
  }
  for (std::size_t at = copied.find('}'); at != copied.npos; at = copied.find('}', at + 1)) {
    line[start + at] = ')';
  }
  AppendColumnFill(line, text.size(), width);
}

void AppendQuoteSafe(LineText& line, std::string_view text, std::size_t width) {
  // The text between two apostrophes or NUL bytes goes in one piece. A
  // compiler reads a NUL inside a literal as a blank, so a run of them stands
  // outside the quotes as character codes ('ab'#0'cd'), and the string still
  // holds the bytes.
  // Each is looked for with a library search, which passes many characters
  // a step; the nearer of the two ends the piece.
  for (std::string_view rest = text;;) {
    std::size_t special = std::min(rest.find('\''), rest.find('\0'));
    if (special == rest.npos) special = rest.size();
    line.Append(rest.substr(0, special));
    if (special == rest.size()) break;
    rest.remove_prefix(special);
    if (rest[0] == '\'') {
      line.Append("''");
      rest.remove_prefix(1);
      continue;
    }
    line.Append('\'');
    for (; !rest.empty() && rest[0] == '\0'; rest.remove_prefix(1)) line.Append("#0");
    line.Append('\'');
  }
  AppendColumnFill(line, text.size(), width);
}

Str255 CommentSafe(std::string_view text) {
  char room[LineText::Room];
  LineText result(room);
  AppendCommentSafe(result, text);
  return Str255(result.View());
}

Str255 QuoteSafe(std::string_view text) {
  char room[LineText::Room];
  LineText result(room);
  AppendQuoteSafe(result, text);
  return Str255(result.View());
}
