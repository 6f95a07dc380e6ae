// SPDX-License-Identifier: MIT
#include "text/decimal_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_line.h"

namespace {

// Counted up one by one, the text agrees with the number's own decimal form
// at every carry, and the echo's form is right-aligned in its columns.
TEST(DecimalCounter, CountsUpThroughEveryCarryAndAlignsItsDigits) {
  DecimalCounter counter;
  EXPECT_EQ(counter.View(), "0");
  for (long long n = 1; n <= 123456; ++n) {
    counter.Increment();
    ASSERT_EQ(counter.View(), std::to_string(n));
    ASSERT_EQ(DecimalCounter::ValueOf(counter.LastPlaces()), n);
    if (n == 7 || n == 99 || n == 1000 || n == 9999 || n == 10000 || n == 123456) {
      for (std::size_t width : {0u, 4u, 8u}) {
        TestLine line("x");
        counter.AppendTo(line.Line, width);
        std::string digits = std::to_string(n);
        std::string expected =
            "x" + std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
        EXPECT_EQ(line.Line.View(), expected) << n << " in " << width;
      }
    }
  }
  counter.Reset();
  EXPECT_EQ(counter.View(), "0");
  counter.Increment();
  EXPECT_EQ(counter.View(), "1");
}

TEST(DecimalCounter, WritesCountsOfMoreThanEightDigitsInFullAndCutsAtTheLineEnd) {
  DecimalCounter counter;
  for (int n = 0; n < 100'000'000; ++n) counter.Increment();
  TestLine wide("x");
  counter.AppendTo(wide.Line, 4);
  EXPECT_EQ(wide.Line.View(), "x100000000");
  // Nine digits: the eight last places and one before them.
  EXPECT_EQ(DecimalCounter::ValueOf(counter.LastPlaces()), 100'000'000);
  TestLine full(std::string(250, 'x'));
  counter.AppendTo(full.Line, 4);
  EXPECT_EQ(full.Line.View(), std::string(250, 'x') + "10000");
}

}  // namespace
