#include "text/word_splitter.h"

#include <algorithm>

void SplitWords(WordList& words, std::string_view text) {
  if (text.size() > 255) text = text.substr(0, 255);
  // The words are the maximal runs of non-blank characters, in order: one
  // pass over the text, as every field line is split.
  std::size_t count = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (count < MaxWords) {
    at = std::find_if(at, end, [](char c) { return c != ' '; });
    if (at == end) break;
    const char* wordEnd = std::find(at, end, ' ');
    words.Words[count++].Assign(std::string_view(at, wordEnd - at));
    at = wordEnd;
  }
  // Only the words of the last split that this one did not overwrite are left
  // to be emptied.
  for (std::size_t i = count; i < words.WordCount; ++i) words.Words[i].Clear();
  words.WordCount = static_cast<std::uint8_t>(count);
}
