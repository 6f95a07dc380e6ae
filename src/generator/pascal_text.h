// SPDX-License-Identifier: MIT
// Definition text placed into generated Pascal: whatever the user wrote, the
// declarations stay valid. The store keeps the text as read; only the writing
// changes.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/bounded_string.h"
#include "text/line_text.h"

// Text that lands inside a { } comment: '{' becomes '(' and '}' becomes ')'.
Str255 CommentSafe(std::string_view text);
// Text that lands inside a quoted string: every apostrophe is written twice,
// and every run of NUL bytes stands outside the quotes as #0 codes.
Str255 QuoteSafe(std::string_view text);

// The same safe texts appended to `line` (as much of them as fits), so that a
// generated line takes them in place, without a text of their own. `width`
// gives a column: blanks follow for as many characters as the text is
// shorter than it. A blank needs no quoting and is no brace, so the column is
// the safe form of the text padded to `width`.
void AppendCommentSafe(LineText& line, std::string_view text, std::size_t width = 0);
// The text just copied into `line` from `start` on made comment-safe and
// filled to `width`: the part of AppendCommentSafe after its copy.
void MendCommentCopy(LineText& line, std::size_t start, std::string_view text, std::size_t width);
// The same for a short text of the store, copied as its whole room.
template <std::size_t Capacity>
requires(Capacity <= LineText::Slack) void AppendCommentSafe(LineText& line,
                                                             const BoundedString<Capacity>& text,
                                                             std::size_t width = 0) {
  std::size_t start = line.Length();
  line.AppendRoom(text);
  MendCommentCopy(line, start, text, width);
}
void AppendQuoteSafe(LineText& line, std::string_view text, std::size_t width = 0);
