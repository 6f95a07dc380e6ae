#include "generator/pascal_text.h"

Str255 CommentSafe(std::string_view text) {
  Str255 result(text);
  // The text is read, not the copy just written: reading freshly copied
  // bytes back one by one stalls on every line.
  for (std::size_t i = 0, n = result.Length(); i < n; ++i) {
    char c = text[i];
    result[i] = c == '{' ? '(' : (c == '}' ? ')' : c);
  }
  return result;
}

Str255 QuoteSafe(std::string_view text) {
  // The text between two apostrophes goes in one piece.
  Str255 result;
  for (;;) {
    std::size_t quote = text.find('\'');
    result.Append(text.substr(0, quote));
    if (quote == std::string_view::npos) return result;
    result.Append("''");
    text.remove_prefix(quote + 1);
  }
}
