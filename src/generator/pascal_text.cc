// SPDX-License-Identifier: MIT
#include "generator/pascal_text.h"

#include <algorithm>

void AppendCommentSafe(LineText& line, std::string_view text, std::size_t width) {
  std::size_t start = line.Length();
  line.Append(text);
  // The copy is looked at sixteen characters a step where it stands: the
  // line's room holds Slack characters past its longest length, so the last
  // sixteen stay inside it. Braces are rare; most steps find none.
  for (std::size_t at = start; at < line.Length(); at += 16) {
    SixteenChars chars = LoadSixteen(line.Data() + at);
    MendBraces(line, at, EqualBits(chars, '{') | EqualBits(chars, '}'));
  }
  AppendColumnFill(line, text.size(), width);
}

void AppendQuoteSafe(LineText& line, std::string_view text, std::size_t width) {
  // The text between two apostrophes or NUL bytes goes in one piece. A
  // compiler reads a NUL inside a literal as a blank, so a run of them stands
  // outside the quotes as character codes ('ab'#0'cd'), and the string still
  // holds the bytes.
  // Each is looked for with a search of the rest of the text; the nearer of
  // the two ends the piece.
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
