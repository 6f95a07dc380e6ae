// SPDX-License-Identifier: MIT
#include "text/unicode.h"

namespace {

constexpr char Unknown = '?';

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The 16-bit unit at `at` of `in`, which holds two bytes there.
char32_t UnitAt(std::string_view in, std::size_t at, ByteOrder order) {
  // Without the unsigned cast, a byte from 0x80 up could be sign-extended and set bits above the
  // unit's sixteen.
  auto first = static_cast<unsigned char>(in[at]);
  auto second = static_cast<unsigned char>(in[at + 1]);
  return order == ByteOrder::Little ? (second << 8) | first : (first << 8) | second;
}

}  // namespace

std::size_t EncodeUtf8(char32_t codePoint, char* out) {
  auto put = [&](std::size_t i, char32_t bits) { out[i] = static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(0, codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    put(0, 0xC0 | (codePoint >> 6));
    put(1, 0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC. Surrogates are not refused here; Utf16ToUtf8 replaces
    // lone ones before it calls.
    put(0, 0xE0 | (codePoint >> 12));
    put(1, 0x80 | ((codePoint >> 6) & 0x3F));
    put(2, 0x80 | (codePoint & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (codePoint >> 18));
  put(1, 0x80 | ((codePoint >> 12) & 0x3F));
  put(2, 0x80 | ((codePoint >> 6) & 0x3F));
  put(3, 0x80 | (codePoint & 0x3F));
  return 4;
}

Utf16Taken Utf16ToUtf8(std::string_view in, ByteOrder order, bool last, char* out) {
  Utf16Taken done;
  // A reference, so each move of `at` is counted in the result.
  std::size_t& at = done.Taken;
  while (in.size() - at >= 2) {
    char32_t unit = UnitAt(in, at, order);
    if (IsHighSurrogate(unit)) {
      // Its low half is the next unit, which may not have come yet.
      if (in.size() - at < 4 && !last) break;
      if (in.size() - at >= 4 && IsLowSurrogate(UnitAt(in, at + 2, order))) {
        char32_t low = UnitAt(in, at + 2, order);
        // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        // Passes one half of the pair; the step shared by all units passes the other.
        at += 2;
      } else {
        // Only this unit is replaced: the one after it is read afresh, so an ordinary character
        // there is kept.
        unit = Unknown;
      }
    } else if (IsLowSurrogate(unit)) {
      unit = Unknown;
    }
    at += 2;
    done.Written += EncodeUtf8(unit, out + done.Written);
  }
  // With `last` set the loop does not break early, so at most one byte is left.
  if (last && at < in.size()) {
    // An odd last byte.
    out[done.Written++] = Unknown;
    ++at;
  }
  return done;
}
