// SPDX-License-Identifier: MIT
#include "console/visible_sink.h"

#include <gtest/gtest.h>

namespace {

// Every line handed on shows its controls in caret notation and keeps its
// own line end; a line without one is handed on unchanged, and so is a
// piece of a line.
TEST(VisibleLineSink, HandsOnEachLineWithItsControlsShown) {
  StringSink to;
  VisibleLineSink sink(to);
  const std::string lines[] = {"a.pdf:3: warning: plain\n", "b.pdf:4: error: F\x1b]0;T\a\n",
                               "no end", "\x7f\n", "\n"};
  for (const std::string& line : lines) sink.Put(line.data(), line.size());
  EXPECT_EQ(to.Text, "a.pdf:3: warning: plain\nb.pdf:4: error: F^[]0;T^G\nno end^?\n\n");
}

// A line that is not valid UTF-8 shows its bytes from 128 up as the code
// page 437 characters the screen shows for them: a raw C1 control (9B, a
// CSI on a terminal of 8-bit controls) never reaches standard error. Valid
// UTF-8 stays as it is, its C1 controls in caret notation.
#ifndef _WIN32
TEST(VisibleLineSink, ShowsALineThatIsNotUtf8AsCodePage437) {
  const struct {
    std::string Line;
    std::string Shown;
  } cases[] = {
      {"t.pdf:1: warning: Field \x9b"
       "31m\n",
       "t.pdf:1: warning: Field ¢31m\n"},
      {"M\x81ller \xc9\xcd\xbb\x1b\n", "Müller ╔═╗^[\n"},
      {"M\xc3\xbcller\n", "M\xc3\xbcller\n"},
      {"\xc2\x9b"
       "31m\n",
       "M-^[31m\n"},
      {"\xc2\x9b\x9b\n", "┬¢¢\n"},
      {"cut \xc3", "cut ├"},
  };
  for (const auto& row : cases) {
    StringSink to;
    VisibleLineSink sink(to);
    sink.Put(row.Line.data(), row.Line.size());
    EXPECT_EQ(to.Text, row.Shown) << row.Line;
  }
}

// A line of printable ASCII is handed on at once: a control or a byte from
// 128 up at any place of a line, around the steps of sixteen, is still
// shown.
TEST(VisibleLineSink, ShowsOneOtherByteAtEveryPlaceOfALine) {
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (auto [byte, shown] : {std::pair{'\x1b', "^["}, {'\x7f', "^?"}, {'\x9b', "¢"}}) {
        std::string line(size, 'a');
        line[at] = byte;
        StringSink to;
        VisibleLineSink sink(to);
        sink.Put((line + "\n").data(), size + 1);
        EXPECT_EQ(to.Text, line.substr(0, at) + shown + line.substr(at + 1) + "\n")
            << size << " at " << at;
      }
    }
  }
}
#endif

}  // namespace
