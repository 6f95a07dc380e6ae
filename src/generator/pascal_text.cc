#include "generator/pascal_text.h"

namespace {

// The blanks that fill a column of `width` after a text of `length` characters.
void AppendColumnFill(Str255& line, std::size_t length, std::size_t width) {
  if (length < width) line.AppendFill(' ', width - length);
}

}  // namespace

void AppendCommentSafe(Str255& line, std::string_view text, std::size_t width) {
  // The text goes in as one copy. Braces are rare: they are looked for in the
  // text, and only those found are replaced in the copy.
  std::size_t start = line.Length();
  line.Append(text);
  std::string_view copied = text.substr(0, line.Length() - start);
  for (std::size_t at = copied.find('{'); at != copied.npos; at = copied.find('{', at + 1)) {
    line[start + at] = '(';
  }
  for (std::size_t at = copied.find('}'); at != copied.npos; at = copied.find('}', at + 1)) {
    line[start + at] = ')';
  }
  AppendColumnFill(line, text.size(), width);
}

void AppendQuoteSafe(Str255& line, std::string_view text, std::size_t width) {
  // The text between two apostrophes goes in one piece.
  for (std::string_view rest = text;;) {
    std::size_t quote = rest.find('\'');
    line.Append(rest.substr(0, quote));
    if (quote == std::string_view::npos) break;
    line.Append("''");
    rest.remove_prefix(quote + 1);
  }
  AppendColumnFill(line, text.size(), width);
}

Str255 CommentSafe(std::string_view text) {
  Str255 result;
  AppendCommentSafe(result, text);
  return result;
}

Str255 QuoteSafe(std::string_view text) {
  Str255 result;
  AppendQuoteSafe(result, text);
  return result;
}
