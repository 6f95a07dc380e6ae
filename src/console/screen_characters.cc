// SPDX-License-Identifier: MIT
#include "console/screen_characters.h"

namespace {

// Code page 437: the symbols of the control bytes 0 to 31 (NUL and tab are
// blanks here; BEL, BS, LF and CR reach this table only from outside text) ...
constexpr char16_t ControlSymbols[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x0020, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// ... and the characters of the bytes 128 to 255.
constexpr char16_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

constexpr char32_t House = 0x2302;  // the symbol of 127

bool Continues(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 character at the start of `text`, 0 when it
// does not start with one. Overlong forms, surrogates and code points past
// U+10FFFF are not valid.
std::size_t Utf8Length(std::string_view text, char32_t& codePoint) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!Continues(at(i))) return 0;
    value = (value << 6) | (at(i) & 0x3F);
  }
  codePoint = value;
  return length;
}

}  // namespace

bool IsScreenControl(unsigned char byte) {
  return byte == 7 || byte == 8 || byte == 10 || byte == 13;
}

char32_t ControlSymbol(unsigned char byte) {
  return ControlSymbols[byte & 31];
}

char32_t Cp437Character(unsigned char byte) {
  if (IsScreenControl(byte)) return byte;
  if (byte < 32) return ControlSymbols[byte];
  if (byte == 127) return House;
  if (byte > 127) return UpperHalf[byte - 128];
  return byte;
}

ShownCharacter NextShownCharacter(std::string_view text) {
  auto byte = static_cast<unsigned char>(text[0]);
  if (byte < 128) return {Cp437Character(byte), 1};
  char32_t codePoint = 0;
  std::size_t length = Utf8Length(text, codePoint);
  // The C1 controls would be taken by a terminal as controls.
  if (length == 0 || codePoint < 0xA0) return {Cp437Character(byte), 1};
  return {codePoint, length};
}

char ShownAsciiByte(unsigned char byte) {
  if (IsScreenControl(byte) || (byte >= 32 && byte <= 126)) return static_cast<char>(byte);
  return byte == '\t' ? ' ' : '?';
}

namespace {

// True when every byte from 128 up in `text` belongs to a valid UTF-8
// character, a C1 control only `withC1`.
bool AllUtf8(std::string_view text, bool withC1) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 128) {
      ++at;
      continue;
    }
    char32_t codePoint = 0;
    std::size_t length = Utf8Length(text.substr(at), codePoint);
    if (length == 0 || (!withC1 && codePoint < 0xA0)) return false;
    at += length;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  return AllUtf8(text, true);
}

bool ShownAsUtf8(std::string_view text) {
  return AllUtf8(text, false);
}
