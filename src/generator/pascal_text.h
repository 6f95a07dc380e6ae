// SPDX-License-Identifier: MIT
// Definition text placed into generated Pascal: whatever the user wrote, the
// declarations stay valid. The store keeps the text as read; only the writing
// changes.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/bounded_string.h"
#include "text/line_text.h"
#include "text/sixteen_chars.h"
#include "text/text_ops.h"

// The safe forms of a text, appended to `line` (as much of them as fits), so
// that a generated line takes them in place, without a text of their own:
// - comment-safe, for text inside a { } comment: '{' becomes '(' and '}'
//   becomes ')';
// - quote-safe, for text inside a quoted string: every apostrophe is written
//   twice, and every run of NUL bytes stands outside the quotes as #0 codes.
// `width` gives a column: blanks follow for as many characters as the text is
// shorter than it. A blank needs no quoting and is no brace, so the column is
// the safe form of the text padded to `width`.
void AppendCommentSafe(LineText& line, std::string_view text, std::size_t width = 0);
void AppendQuoteSafe(LineText& line, std::string_view text, std::size_t width = 0);

// The blanks that fill a column of `width` after a text of `length`
// characters; a width of 0 is no column. Within a column their count is
// taken by values, not by a branch: a fill of none costs the same few
// stores as any other.
inline void AppendColumnFill(LineText& line, std::size_t length, std::size_t width) {
  if (width == 0) return;
  line.AppendFill(' ', width - std::min(length, width));
}

// Each brace of the copy that starts at `start` in `line`, at the places
// given as the set bits of `braces`, becomes its parenthesis; a place past
// the end of a full line is not the line's.
inline void MendBraces(LineText& line, std::size_t start, std::uint64_t braces) {
  for (; braces != 0; braces &= braces - 1) {
    std::size_t at = start + static_cast<std::size_t>(std::countr_zero(braces));
    if (at >= line.Length()) break;
    line[at] = line[at] == '{' ? '(' : ')';
  }
}

// The comment-safe form of a short text of the store whose braces are
// known, as the set bits of `braces` (found once for the lines it goes
// into): copied as its whole room, and those places mended.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
template <std::size_t Capacity>
requires(Capacity <=
         LineText::Slack) inline void AppendCommentSafeRoom(LineText& line,
                                                            const BoundedString<Capacity>& text,
                                                            std::uint64_t braces,
                                                            std::size_t width = 0) {
  std::size_t start = line.Length();
  line.AppendRoom(text);
  MendBraces(line, start, braces);
  AppendColumnFill(line, text.Length(), width);
}

// The comment-safe form of a short text of the store, its braces found in
// its room without a search.
template <std::size_t Capacity>
requires(Capacity <= LineText::Slack) inline void AppendCommentSafe(
    LineText& line, const BoundedString<Capacity>& text, std::size_t width = 0) {
  AppendCommentSafeRoom(line, text, EitherBits(text, '{', '}'), width);
}

// The quote-safe form of a short text of the store. One without an
// apostrophe or a NUL byte (nearly every name) is its own quote-safe form:
// it goes in as its whole room, without a search; any other goes in as
// above.
template <std::size_t Capacity>
requires(Capacity <= LineText::Slack) inline void AppendQuoteSafe(
    LineText& line, const BoundedString<Capacity>& text, std::size_t width = 0) {
  if (EitherBits(text, '\'', '\0') != 0) {
    // Through a copy of the line, so that the line itself is never handed
    // to a function. Measured: docs/performance.md#notes-from-the-code-text-console-generator.
    LineText copy = line;
    AppendQuoteSafe(copy, text.View(), width);
    line = copy;
    return;
  }
  line.AppendRoom(text);
  AppendColumnFill(line, text.Length(), width);
}
