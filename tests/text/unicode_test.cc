// SPDX-License-Identifier: MIT
// UTF-16 text as the reader takes it in: each character as its UTF-8 bytes,
// a surrogate pair as one character, a lone half and an odd last byte as `?`,
// the same whichever the blocks it comes in.
#include "text/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The little-endian bytes of the 16-bit units.
std::string Le(std::initializer_list<char16_t> units) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The same units high byte first.
std::string Swapped(const std::string& bytes) {
  std::string swapped = bytes;
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  return swapped;
}

std::string Whole(const std::string& in, ByteOrder order) {
  std::string out(Utf8RoomFor(in.size()), '\0');
  Utf16Taken done = Utf16ToUtf8(in, order, true, out.data());
  EXPECT_EQ(done.Taken, in.size());
  out.resize(done.Written);
  return out;
}

// The text given `step` bytes at a time, what is left untaken going first
// into the next call, as the reader does.
std::string InSteps(const std::string& in, ByteOrder order, std::size_t step) {
  std::string out;
  std::string held;
  for (std::size_t at = 0; at <= in.size(); at += step) {
    held += in.substr(at, step);
    bool last = at + step >= in.size();
    std::string block(Utf8RoomFor(held.size()), '\0');
    Utf16Taken done = Utf16ToUtf8(held, order, last, block.data());
    EXPECT_LE(held.size() - done.Taken, 3u);
    out += block.substr(0, done.Written);
    held.erase(0, done.Taken);
    if (last) break;
  }
  EXPECT_TRUE(held.empty());
  return out;
}

struct Utf16Case {
  const char* Name;
  std::string LittleEndian;
  std::string Utf8;
};

// A listed or failing case is named, not dumped as the bytes of the record.
void PrintTo(const Utf16Case& c, std::ostream* out) {
  *out << c.Name;
}

class Utf16Text : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Text, BecomesTheSameTextInUtf8InEitherByteOrder) {
  const Utf16Case& c = GetParam();
  EXPECT_EQ(Whole(c.LittleEndian, ByteOrder::Little), c.Utf8);
  // An odd last byte stays last when the units are swapped.
  if (c.LittleEndian.size() % 2 == 0) {
    EXPECT_EQ(Whole(Swapped(c.LittleEndian), ByteOrder::Big), c.Utf8);
  }
}

TEST_P(Utf16Text, GivesTheSameTextWhateverTheBlocksItComesIn) {
  const Utf16Case& c = GetParam();
  for (std::size_t step = 1; step <= 5; ++step) {
    EXPECT_EQ(InSteps(c.LittleEndian, ByteOrder::Little, step), c.Utf8) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Unicode, Utf16Text,
    testing::Values(
        Utf16Case{"Empty", "", ""},
        Utf16Case{"AsciiLineWithCrLf", Le({'~', 'E', 'O', 'F', '\r', '\n'}), "~EOF\r\n"},
        Utf16Case{"NulAndCtrlZStayBytes", Le({0, 26}), std::string("\0\x1a", 2)},
        Utf16Case{"TwoBytes", Le({0xFC, 0x7FF}), "\xC3\xBC\xDF\xBF"},
        Utf16Case{"ThreeBytes", Le({0x800, 0x2554, 0xFFFF}),
                  "\xE0\xA0\x80\xE2\x95\x94\xEF\xBF\xBF"},
        Utf16Case{"MarkInsideTheTextIsKept", Le({0xFEFF}), "\xEF\xBB\xBF"},
        Utf16Case{"SurrogatePair", Le({0xD83D, 0xDE00, 'x'}), "\xF0\x9F\x98\x80x"},
        Utf16Case{"LastCodePoint", Le({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
        Utf16Case{"LowSurrogateAlone", Le({'a', 0xDC00, 'b'}), "a?b"},
        Utf16Case{"HighSurrogateBeforeALetter", Le({0xD800, 'b'}), "?b"},
        Utf16Case{"TwoHighSurrogatesThenALow", Le({0xD800, 0xD83D, 0xDE00}), "?\xF0\x9F\x98\x80"},
        Utf16Case{"HighSurrogateAtTheEnd", Le({'a', 0xD800}), "a?"},
        Utf16Case{"OddLastByte", Le({'a'}) + "b", "a?"},
        Utf16Case{"HighSurrogateThenAnOddByte", Le({0xD800}) + "b", "??"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(Unicode, ALongTextFitsTheRoomItWasGiven) {
  // Characters of three bytes take the room whole: the bytes past it stay as set.
  std::string in = Le({0x2554, 0x2550, 0x2557});
  std::string out(Utf8RoomFor(in.size()) + 1, '#');
  Utf16Taken done = Utf16ToUtf8(in, ByteOrder::Little, true, out.data());
  EXPECT_EQ(done.Written, Utf8RoomFor(in.size()));
  EXPECT_EQ(out.back(), '#');
}

}  // namespace
