// SPDX-License-Identifier: MIT
// The split of a line whose words may be quoted names, as a definition that
// names a LEVEL writes a field name or a key name with blanks in it:
// "Customer #" is one word, and "" inside the quotes stands for one quote.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/bounded_string.h"
#include "text/word_splitter.h"

// The two texts a split of quoted names refers to, of the same length: the
// line with each quoted name's quotes dropped, and the same with the blanks
// inside the names made non-blank, which is what the words are found in.
// They live as long as the list that refers to them.
struct QuotedLine {
  Str255 Unquoted;
  Str255 Masked;
};

// Splits `line` into `words` as SplitLineWords does, but each of the first
// `quotable` words that begins with a double quote is a quoted name: the
// list's word is the name without its quotes (cut to 31 characters as any
// word), kept in `room`, which the list refers to. A quoted name that is not
// closed, is empty, is followed by anything but a blank or the line's end,
// begins with a blank or holds a control character is invalid: false, with
// `faulty` set to it as the line writes it (to the blank after its closing
// quote, or to its first blank when it has none).
bool SplitQuotedWords(WordList& words, const Str255& line, std::size_t quotable, QuotedLine& room,
                      std::string_view& faulty);

// The text the words of a list were split from, word places and blanks as in
// the list: the line itself, or the masked text of a split of quoted names.
std::string_view SplitText(const WordList& words, const Str255& line, const QuotedLine& room);
