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

}  // namespace
