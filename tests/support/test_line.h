// SPDX-License-Identifier: MIT
// A line built in place, as the generator and the screen build theirs, in a
// room of its own: for tests of the helpers that append to such a line.
#pragma once

#include <string_view>

#include "text/line_text.h"

struct TestLine {
  explicit TestLine(std::string_view start = {}) { Line.Append(start); }
  TestLine(const TestLine&) = delete;
  TestLine& operator=(const TestLine&) = delete;

  char Room[LineText::Room] = {};
  LineText Line{Room};
};
