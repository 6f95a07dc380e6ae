// SPDX-License-Identifier: MIT
// Turns the bytes a terminal sends for one key press into the key code of
// the PC keyboard: a character gives its code, a cursor, editing or
// function key its scan code times 256. Pure: no terminal is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// PC scan codes of the extended keys.
namespace ScanCode {
constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                       PgDn = 81, Ins = 82, Del = 83, F1 = 59, F10 = 68, F11 = 133, F12 = 134;
}

// The code for a sequence that names no key known here: a multiple of 256,
// so never a character and never Esc.
constexpr std::uint16_t OtherKey = 0xFF00;

struct DecodedKey {
  enum Kind {
    Key,         // one key: `Code`, taking the first `Length` bytes
    Incomplete,  // the bytes may be the start of a longer sequence: wait for more
    Position,    // the terminal's answer to a cursor-position query: `Row`, `Column`
  };
  Kind What = Incomplete;
  std::uint16_t Code = 0;
  std::size_t Length = 0;
  int Row = 0;
  int Column = 0;
};

// Decodes the first key in `bytes` (not empty). With `complete` false a lone
// Esc or an unfinished sequence is Incomplete; with `complete` true (no more
// bytes came in time) a lone Esc is the Esc key and an unfinished sequence
// is one unknown key.
DecodedKey DecodeKey(std::string_view bytes, bool complete);
