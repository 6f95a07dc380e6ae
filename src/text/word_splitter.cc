#include "text/word_splitter.h"

void SplitWords(WordList& words, std::string_view text) {
  for (std::uint8_t i = 0; i < words.WordCount; ++i) words.Words[i].Clear();
  words.WordCount = 0;
  if (text.size() > 255) text = text.substr(0, 255);
  // The words are the maximal runs of non-blank characters, in order: one
  // pass over the text, as every field line is split.
  std::size_t count = 0;
  std::size_t i = 0;
  while (count < MaxWords) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    words.Words[count++].Assign(text.substr(start, i - start));
  }
  words.WordCount = static_cast<std::uint8_t>(count);
}
