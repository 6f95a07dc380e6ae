// SPDX-License-Identifier: MIT
#include "text/visible_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string_view Text;
  std::string_view Shown;
};

TEST(VisibleText, ControlCharactersAreShownInCaretNotation) {
  using namespace std::string_view_literals;
  const Case Cases[] = {
      {"plain name.pdf", "plain name.pdf"},
      {"B\x1b]0;PWNED\aX", "B^[]0;PWNED^GX"},
      {"\0\x1f\x7f"sv, "^@^_^?"},
      {"tab\there\r\n", "tab^Ihere^M^J"},
      // C1 controls in UTF-8: CSI (U+009B) and the first and last of them.
      {"a\xc2\x9b"
       "2J\xc2\x80\xc2\x9f",
       "aM-^[2JM-^@M-^_"},
      // Other UTF-8 and other bytes stay: the no-break space, a euro sign
      // whose last bytes lie in 80 to 9F, a lone C2 at the end.
      {"\xc2\xa0\xe2\x82\xac\xc2", "\xc2\xa0\xe2\x82\xac\xc2"},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(VisibleText(c.Text), c.Shown) << c.Shown;
    // A text is looked at before it is copied: only one that changes is.
    EXPECT_EQ(HoldsControls(c.Text), c.Shown != c.Text) << c.Shown;
  }
}

// The look for controls takes sixteen characters a step, the last step the
// sixteen that end the text: a control is found at each place of a step, and
// in the steps that overlap at the end.
TEST(VisibleText, ControlsAreFoundAtEveryPlaceOfALongText) {
  for (std::size_t size : {15, 16, 17, 31, 32, 33, 100}) {
    EXPECT_FALSE(HoldsControls(std::string(size, 'a'))) << size;
    // Bytes from 128 up that are no C1 control (a euro sign) hold none.
    EXPECT_FALSE(HoldsControls(std::string(size - 3, 'a') + "\xe2\x82\xac")) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (std::string_view control : {"\x1b", "\x7f", "\t"}) {
        std::string text(size, 'a');
        text.replace(at, 1, control);
        EXPECT_TRUE(HoldsControls(text)) << size << " at " << at;
      }
      if (at + 1 < size) {
        std::string text(size, 'a');
        text.replace(at, 2, "\xc2\x9b");
        EXPECT_TRUE(HoldsControls(text)) << size << " at " << at;
      }
    }
  }
}

// Printable ASCII is 32 to 126: a byte just outside, at every place of
// texts shorter than a step of sixteen, of one, and of several.
TEST(VisibleText, PrintableAsciiEndsAt32And126AtEveryPlace) {
  for (std::size_t size = 0; size <= 40; ++size) {
    EXPECT_TRUE(IsPrintableAscii(std::string(size, ' ') + std::string(size, '~'))) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (char other : {'\x1f', '\x7f', '\x80', '\xff', '\0'}) {
        std::string text(size, 'a');
        text[at] = other;
        EXPECT_FALSE(IsPrintableAscii(text)) << size << " at " << at << " " << int(other);
      }
    }
  }
}

TEST(VisibleText, ALineKeepsItsFinalLineFeedOnly) {
  EXPECT_EQ(VisibleLine("a\nb:3: error: X\x1b[2J\n"), "a^Jb:3: error: X^[[2J\n");
  EXPECT_EQ(VisibleLine("no end\x07"), "no end^G");
  EXPECT_EQ(VisibleLine("\n"), "\n");
}

}  // namespace
