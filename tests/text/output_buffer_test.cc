// SPDX-License-Identifier: MIT
#include "text/output_buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A drain that keeps every piece handed on.
struct Pieces {
  std::vector<std::string> Handed;
  void operator()(const char* data, std::size_t size) { Handed.emplace_back(data, size); }
};

std::string Joined(const Pieces& pieces) {
  std::string all;
  for (const std::string& piece : pieces.Handed) all += piece;
  return all;
}

// Builds a line of `text` in place and ends it.
template <std::size_t Capacity, std::size_t Longest>
void BuildLine(OutputBuffer<Capacity, Longest>& buffer, Pieces& drain, const std::string& text) {
  // Starting a line may first hand on what is held, so it takes the drain; EndLine takes none, so
  // a line that runs past the block waits in the buffer until the next call that has one.
  LineText line = buffer.StartLine(drain);
  line.Append(text);
  buffer.EndLine(line.Length());
}

TEST(OutputBuffer, HandsOnWholeBlocksAndLinesPastThemGoOnInTheNext) {
  OutputBuffer<16, 40> buffer;
  Pieces drain;
  std::string expected;
  for (std::string text : {"alpha", "beta gamma delta", "", "epsilon", "zeta eta theta iota"}) {
    BuildLine(buffer, drain, text);
    expected += text + "\n";
  }
  buffer.Put("plain", drain);
  buffer.Put('!', drain);
  expected += "plain!";
  // The five lines make 52 characters and "plain!" 6 more: 58 in all, three blocks of 16 and a
  // rest of 10 for this flush.
  buffer.Flush(drain);
  EXPECT_EQ(Joined(drain), expected);
  // Every piece but the last is one whole block.
  ASSERT_GE(drain.Handed.size(), 2u);
  for (std::size_t i = 0; i + 1 < drain.Handed.size(); ++i) {
    EXPECT_EQ(drain.Handed[i].size(), 16u) << i;
  }
}

TEST(OutputBuffer, ALineIsCutAtItsLongestLength) {
  OutputBuffer<64, 10> buffer;
  Pieces drain;
  BuildLine(buffer, drain, "0123456789abcdef");
  buffer.Flush(drain);
  EXPECT_EQ(Joined(drain), "0123456789\n");
}

TEST(OutputBuffer, ADrainThatFailsLeavesNothingToBeWrittenAgain) {
  OutputBuffer<8, 20> buffer;
  bool fail = true;
  std::string written;
  auto drain = [&](const char* data, std::size_t size) {
    if (fail) throw std::runtime_error("write");
    written.append(data, size);
  };
  LineText line = buffer.StartLine(drain);
  line.Append("0123456789");
  buffer.EndLine(line.Length());
  // Ten digits and the newline are more than the block of 8, so this call runs the drain and lets
  // its exception through. The first StartLine did not throw because nothing was held yet.
  EXPECT_THROW(buffer.StartLine(drain), std::runtime_error);
  // The 3 characters past the block are dropped with it, so "ok" is written alone later.
  EXPECT_EQ(buffer.Size(), 0u);
  fail = false;
  buffer.Put("ok", drain);
  buffer.Flush(drain);
  EXPECT_EQ(written, "ok");
}

}  // namespace
