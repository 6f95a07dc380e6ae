// SPDX-License-Identifier: MIT
// Key decoding: the bytes a terminal sends for a key press and the PC key
// code they give.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint16_t Scan(int code) {
  return static_cast<std::uint16_t>(code * 256);
}

struct KeyCase {
  std::string Bytes;
  bool Complete;
  DecodedKey::Kind What;
  std::uint16_t Code;
  std::size_t Length;
};

constexpr auto K = DecodedKey::Key;
constexpr auto Wait = DecodedKey::Incomplete;

const KeyCase Cases[] = {
    // Characters, with whatever follows them left for the next key.
    {"a", false, K, 'a', 1},
    {"ab", false, K, 'a', 1},
    {"\r", false, K, 13, 1},
    {"\x7f", false, K, 127, 1},
    {"\x03", false, K, 3, 1},
    {"\xe9", false, K, 0xE9, 1},
    {"\xff", false, K, 0xFF, 1},
    {std::string(1, '\0'), false, K, Scan(3), 1},
    // A lone Esc waits for a following byte, and is Esc when none came.
    {"\x1b", false, Wait, 0, 0},
    {"\x1b", true, K, 27, 1},
    {"\x1b\x1b", false, K, 27, 1},
    {"\x1b\x1b[A", false, K, 27, 1},
    // Cursor keys, both the normal and the application form.
    {"\x1b[A", false, K, Scan(72), 3},
    {"\x1b[B", false, K, Scan(80), 3},
    {"\x1b[C", false, K, Scan(77), 3},
    {"\x1b[D", false, K, Scan(75), 3},
    {"\x1bOA", false, K, Scan(72), 3},
    {"\x1bOD", false, K, Scan(75), 3},
    {"\x1b[Ax", false, K, Scan(72), 3},
    // With a modifier the key is still the key.
    {"\x1b[1;5A", false, K, Scan(72), 6},
    {"\x1b[1;2D", false, K, Scan(75), 6},
    // Home and End in all their forms.
    {"\x1b[H", false, K, Scan(71), 3},
    {"\x1bOH", false, K, Scan(71), 3},
    {"\x1b[1~", false, K, Scan(71), 4},
    {"\x1b[7~", false, K, Scan(71), 4},
    {"\x1b[F", false, K, Scan(79), 3},
    {"\x1bOF", false, K, Scan(79), 3},
    {"\x1b[4~", false, K, Scan(79), 4},
    {"\x1b[8~", false, K, Scan(79), 4},
    // The editing block.
    {"\x1b[2~", false, K, Scan(82), 4},
    {"\x1b[3~", false, K, Scan(83), 4},
    {"\x1b[5~", false, K, Scan(73), 4},
    {"\x1b[6~", false, K, Scan(81), 4},
    {"\x1b[3;5~", false, K, Scan(83), 6},
    // Function keys: xterm, VT220 and the Linux console.
    {"\x1bOP", false, K, Scan(59), 3},
    {"\x1bOQ", false, K, Scan(60), 3},
    {"\x1bOR", false, K, Scan(61), 3},
    {"\x1bOS", false, K, Scan(62), 3},
    {"\x1b[11~", false, K, Scan(59), 5},
    {"\x1b[15~", false, K, Scan(63), 5},
    {"\x1b[17~", false, K, Scan(64), 5},
    {"\x1b[18~", false, K, Scan(65), 5},
    {"\x1b[19~", false, K, Scan(66), 5},
    {"\x1b[20~", false, K, Scan(67), 5},
    {"\x1b[21~", false, K, Scan(68), 5},
    {"\x1b[23~", false, K, Scan(133), 5},
    {"\x1b[24~", false, K, Scan(134), 5},
    {"\x1b[[A", false, K, Scan(59), 4},
    {"\x1b[[E", false, K, Scan(63), 4},
    // Unfinished sequences wait; when nothing more comes they are one key.
    {"\x1b[", false, Wait, 0, 0},
    {"\x1b[1", false, Wait, 0, 0},
    {"\x1b[1;5", false, Wait, 0, 0},
    {"\x1bO", false, Wait, 0, 0},
    {"\x1b[[", false, Wait, 0, 0},
    {"\x1b[", true, K, OtherKey, 2},
    {"\x1b[15", true, K, OtherKey, 4},
    {"\x1bO", true, K, OtherKey, 2},
    // Sequences that name no key known here: a multiple of 256, never Esc.
    {"\x1b[Z", false, K, OtherKey, 3},
    {"\x1b[99~", false, K, OtherKey, 5},
    {"\x1b[200~", false, K, OtherKey, 6},
    {"\x1b[?1;2c", false, K, OtherKey, 7},
    {"\x1bOx", false, K, OtherKey, 3},
    {"\x1bx", false, K, OtherKey, 2},
    {"\x1b\r", false, K, OtherKey, 2},
    // A byte that cannot stand in a sequence cuts it short and is kept.
    {"\x1b[1\r", false, K, OtherKey, 3},
};

TEST(KeyDecoder, GivesThePcKeyCodeOfEachSequence) {
  for (const KeyCase& c : Cases) {
    SCOPED_TRACE(testing::PrintToString(c.Bytes) + (c.Complete ? " complete" : ""));
    DecodedKey key = DecodeKey(c.Bytes, c.Complete);
    EXPECT_EQ(key.What, c.What);
    if (c.What != DecodedKey::Key) continue;
    EXPECT_EQ(key.Code, c.Code);
    EXPECT_EQ(key.Length, c.Length);
  }
}

TEST(KeyDecoder, NoSequenceEverGivesEsc) {
  // Whatever follows an Esc in the same burst, the result is Esc only when
  // the Esc stands alone or before another Esc.
  for (int b = 1; b < 256; ++b) {
    if (b == 27) continue;
    std::string bytes = "\x1b";
    bytes += static_cast<char>(b);
    for (bool complete : {false, true}) {
      DecodedKey key = DecodeKey(bytes, complete);
      if (key.What != DecodedKey::Key) continue;
      EXPECT_NE(key.Code, 27) << b;
      EXPECT_EQ(key.Code % 256, 0) << b;
    }
  }
}

TEST(KeyDecoder, ReadsTheCursorPositionAnswer) {
  DecodedKey answer = DecodeKey("\x1b[24;7Rq", false);
  EXPECT_EQ(answer.What, DecodedKey::Position);
  EXPECT_EQ(answer.Row, 24);
  EXPECT_EQ(answer.Column, 7);
  EXPECT_EQ(answer.Length, 7u);
  // F3 with no modifier is not a position answer.
  EXPECT_EQ(DecodeKey("\x1b[R", false).What, DecodedKey::Key);
  EXPECT_EQ(DecodeKey("\x1bOR", false).Code, Scan(61));
}

}  // namespace
