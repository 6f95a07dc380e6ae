// SPDX-License-Identifier: MIT
#include "text/word_splitter.h"

void SplitWords(WordList& words, std::string_view text) {
  if (text.size() > Str255::MaxLength) text = text.substr(0, Str255::MaxLength);
  // The words are the maximal runs of non-blank characters. One pass over
  // the text notes every place where a blank and a non-blank meet: the
  // places alternate between the start of a word and the end of it. Each
  // character is looked at the same way, whether it starts, ends or
  // continues a word, so the pass does not stop and go at every word; a
  // line is split this way for every field. A text of at most 255
  // characters has at most 256 such places.
  std::array<std::uint8_t, Str255::MaxLength + 1> edges;
  std::size_t edgeCount = 0;
  bool blankBefore = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool blank = text[i] == ' ';
    edges[edgeCount] = static_cast<std::uint8_t>(i);
    edgeCount += blank != blankBefore ? 1 : 0;
    blankBefore = blank;
  }
  // A word that runs to the end of the text ends there.
  if (edgeCount % 2 == 1) edges[edgeCount++] = static_cast<std::uint8_t>(text.size());

  std::size_t count = edgeCount / 2 < MaxWords ? edgeCount / 2 : MaxWords;
  for (std::size_t w = 0; w < count; ++w) {
    std::size_t length = static_cast<std::size_t>(edges[2 * w + 1] - edges[2 * w]);
    words.Start[w] = edges[2 * w];
    words.Length[w] = static_cast<std::uint8_t>(length < MaxWordLength ? length : MaxWordLength);
  }
  words.WordCount = static_cast<std::uint8_t>(count);
  // The text is copied last: it may be a part of the list's own text.
  words.Text = text;
}
