#include "generator/pascal_text.h"

Str255 CommentSafe(std::string_view text) {
  Str255 result(text);
  for (std::size_t i = 0; i < result.Length(); ++i) {
    if (result[i] == '{') result[i] = '(';
    if (result[i] == '}') result[i] = ')';
  }
  return result;
}

Str255 QuoteSafe(std::string_view text) {
  Str255 result;
  for (char c : text) {
    result.Append(c);
    if (c == '\'') result.Append(c);
  }
  return result;
}
