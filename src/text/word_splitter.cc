#include "text/word_splitter.h"

void SplitWords(WordList& words, std::string_view text) {
  // The words are the maximal runs of non-blank characters, found in one pass
  // over the text; only their places are taken, and then the text itself, cut
  // to 255 characters. The text is read where it stands, before the copy: it
  // may be a part of the list's own text, and bytes just copied are slow to
  // read back one by one.
  if (text.size() > Str255::MaxLength) text = text.substr(0, Str255::MaxLength);
  const char* begin = text.data();
  const char* end = begin + text.size();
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
  words.Text = text;
}
