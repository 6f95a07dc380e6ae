// SPDX-License-Identifier: MIT
#include "text/bounded_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Checks the fixed-capacity string at its limits: text beyond the capacity is dropped, and a copy
// shows nothing of the longer text it replaces. Other tests feed the string from its own room or
// write straight into that room. Each test builds its own strings, so their order does not matter.
TEST(BoundedString, CutsAssignedAndAppendedTextAtItsCapacity) {
  BoundedString<5> text("abcdefgh");
  EXPECT_EQ(text.View(), "abcde");
  EXPECT_TRUE(text.Full());
  text = "xy";
  text.Append("12345");
  EXPECT_EQ(text.View(), "xy123");
  // The string is already full with "xy123", so the single character is dropped.
  text.Append('z');
  EXPECT_EQ(text.View(), "xy123");
}

TEST(BoundedString, TakesAPartOfItselfSafely) {
  // The header commands cut the parameter text in place.
  const struct {
    std::string Text;
    std::size_t From;
  } cases[] = {{"CUST   Customer master file", 7},
               {"T Costs {net} and }{ more", 2},
               {std::string(255, 'a') + "", 1},
               {"abcdefghijklmnopqrstuvwxyz0123456789", 3}};
  for (const auto& c : cases) {
    Str255 text(c.Text);
    // The view points into the string being assigned, so source and target overlap. With `From` 7,
    // "Customer master file" moves to the front over its own old place.
    text = text.View().substr(c.From);
    EXPECT_EQ(text.View(), c.Text.substr(c.From)) << c.Text;
  }
  Str255 twice("abc");
  // The source is the string that grows, so its length must be taken as the 3 characters held
  // before the call.
  twice.Append(twice.View());
  EXPECT_EQ(twice.View(), "abcabc");
}

TEST(BoundedString, CopiesKeepOnlyTheTextInUse) {
  BoundedString<10> a("long text");
  BoundedString<10> b("ab");
  a = b;
  EXPECT_EQ(a.View(), "ab");
  BoundedString<10> c(a);
  c.Append("cd");
  EXPECT_EQ(c.View(), "abcd");
  EXPECT_EQ(a.View(), "ab");
}

// The text of a Str255 is copied in whole blocks of 64 of its room: every
// length around a block's end, over a longer text left in the copy.
TEST(BoundedString, CopiesAStr255OfEveryLength) {
  std::string full;
  // Neighbouring characters differ and the pattern repeats after 90, not 64, so a block copied to
  // the wrong place shows up.
  for (int i = 0; i < 255; ++i) full += static_cast<char>('!' + i % 90);
  for (std::size_t length = 0; length <= 255; ++length) {
    Str255 source(full.substr(0, length));
    Str255 copy(std::string(255, '#'));
    copy = source;
    EXPECT_EQ(copy.View(), full.substr(0, length)) << length;
    char room[Str255::RoomSize];
    // Only the first `length` characters are compared, as whole blocks may carry more behind them.
    source.CopyBlocksTo(room);
    EXPECT_EQ(std::string_view(room, length), full.substr(0, length)) << length;
  }
  Str255 self(full);
  // Source and target are one object here, and all 255 characters must survive.
  Str255& same = self;
  self = same;
  EXPECT_EQ(self.View(), full);
}

TEST(BoundedString, TakesAPieceWrittenInItsRoomUpToItsCapacity) {
  Str255 text(std::string(250, 'a'));
  ASSERT_EQ(text.FreeRoom(), Str255::RoomSize - 250);
  // The fill covers all the free room, but growing 250 by 6 stops at 255, so just five of the new
  // characters count.
  std::fill_n(text.End(), text.FreeRoom(), 'b');
  text.Grow(6);
  EXPECT_EQ(text.View(), std::string(250, 'a') + "bbbbb");
  EXPECT_TRUE(text.Full());
}

}  // namespace
