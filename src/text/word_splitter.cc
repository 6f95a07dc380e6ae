#include "text/word_splitter.h"

void SplitWords(WordList& words, std::string_view text) {
  // The text is kept as it is, cut to 255 characters; the words are the
  // maximal runs of non-blank characters in it, found in one pass, and only
  // their places are taken.
  words.Text = text;
  const char* begin = words.Text.Data();
  const char* end = begin + words.Text.Length();
  const char* at = begin;
  std::size_t count = 0;
  while (count < MaxWords) {
    while (at != end && *at == ' ') ++at;
    if (at == end) break;
    const char* start = at;
    while (at != end && *at != ' ') ++at;
    std::size_t length = static_cast<std::size_t>(at - start);
    words.Start[count] = static_cast<std::uint8_t>(start - begin);
    words.Length[count] = static_cast<std::uint8_t>(length < MaxWordLength ? length : MaxWordLength);
    ++count;
  }
  words.WordCount = static_cast<std::uint8_t>(count);
}
