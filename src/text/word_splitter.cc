#include "text/word_splitter.h"

#include "text/text_ops.h"

void SplitWords(WordList& words, std::string_view text) {
  for (std::uint8_t i = 0; i < words.WordCount; ++i) words.Words[i].Clear();
  words.WordCount = 0;
  if (text.size() > 255) text = text.substr(0, 255);
  if (text.empty()) return;
  std::uint8_t b = ScanPast(text, 1, ' ');
  while (b != 0 && b <= text.size() && words.WordCount < MaxWords) {
    int e = ScanFor(text, b, ' ') - 1;
    if (e <= 0) e = static_cast<int>(text.size());
    words.Words[words.WordCount++].Assign(text.substr(b - 1, static_cast<std::size_t>(e) - (b - 1)));
    if (static_cast<std::size_t>(e) == text.size()) break;
    b = ScanPast(text, ScanFor(text, static_cast<std::uint8_t>(e + 1), ' '), ' ');
  }
}
