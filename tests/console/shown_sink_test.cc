// SPDX-License-Identifier: MIT
#include "console/shown_sink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
  CharacterSet Characters;
  std::vector<std::string> Pieces;
  std::string Shown;
};

TEST(ShownCharactersSink, ATerminalWithoutScreenGetsNoControlOfTheDefinition) {
  const Case Cases[] = {
      // ESC as code page 437's arrow, BEL dropped: no title is set.
      {CharacterSet::Utf8, {"* \x1b]2;T\x07 x\n"}, "* \xe2\x86\x90]2;T x\n"},
      // A UTF-8 character cut between two pieces stays one character.
      {CharacterSet::Utf8, {"caf\xc3", "\xa9\n"}, "caf\xc3\xa9\n"},
      // The C1 CSI in UTF-8 form is two bytes of code page 437.
      {CharacterSet::Utf8, {"\xc2\x9b"}, "\xe2\x94\xac\xc2\xa2"},
      // A character cut by the end of the stream is shown byte by byte.
      {CharacterSet::Utf8, {"end\xe2\x82"}, "end\xce\x93\xc3\xa9"},
      {CharacterSet::Other, {"\x1b[2J\tcaf\xc3\xa9\n"}, "?[2J caf??\n"},
  };
  for (const Case& c : Cases) {
    StringSink to;
    {
      ShownCharactersSink shown(to, c.Characters);
      for (const std::string& piece : c.Pieces) shown.Put(piece.data(), piece.size());
    }
    EXPECT_EQ(to.Text, c.Shown) << c.Pieces[0];
  }
}

}  // namespace
