// SPDX-License-Identifier: MIT
#include "console/key_decoder.h"

#include "console/console.h"

namespace {

constexpr std::size_t MaxSequence = 32;

constexpr std::uint16_t Extended(std::uint8_t scan) {
  return static_cast<std::uint16_t>(scan << 8);
}

DecodedKey KeyOf(std::uint16_t code, std::size_t length) {
  DecodedKey key;
  key.What = DecodedKey::Key;
  key.Code = code;
  key.Length = length;
  return key;
}

// The key of a final letter: ESC [ A, ESC O A and their kin.
std::uint16_t LetterKey(char final) {
  switch (final) {
    case 'A':
      return Extended(ScanCode::Up);
    case 'B':
      return Extended(ScanCode::Down);
    case 'C':
      return Extended(ScanCode::Right);
    case 'D':
      return Extended(ScanCode::Left);
    case 'H':
      return Extended(ScanCode::Home);
    case 'F':
      return Extended(ScanCode::End);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Extended(static_cast<std::uint8_t>(ScanCode::F1 + (final - 'P')));
    default:
      return OtherKey;
  }
}

// The key of ESC [ n ~ (VT220 and xterm numbering).
std::uint16_t TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Extended(ScanCode::Home);
    case 2:
      return Extended(ScanCode::Ins);
    case 3:
      return Extended(ScanCode::Del);
    case 4:
    case 8:
      return Extended(ScanCode::End);
    case 5:
      return Extended(ScanCode::PgUp);
    case 6:
      return Extended(ScanCode::PgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Extended(static_cast<std::uint8_t>(ScanCode::F1 + (n - 11)));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Extended(static_cast<std::uint8_t>(ScanCode::F1 + 5 + (n - 17)));
    case 23:
      return Extended(ScanCode::F11);
    case 24:
      return Extended(ScanCode::F12);
    default:
      return OtherKey;
  }
}

// ESC [ ...: parameter bytes 0x30..0x3F, intermediates 0x20..0x2F, then one
// final byte 0x40..0x7E.
DecodedKey DecodeCsi(std::string_view bytes, bool complete) {
  std::size_t i = 2;
  // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
  if (i < bytes.size() && bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return complete ? KeyOf(OtherKey, bytes.size()) : DecodedKey{};
    char final = bytes[i + 1];
    if (final >= 'A' && final <= 'E')
      return KeyOf(Extended(static_cast<std::uint8_t>(ScanCode::F1 + (final - 'A'))), i + 2);
    return KeyOf(OtherKey, i + 2);
  }
  int params[2] = {0, 0};
  int count = 0;
  bool plain = true;  // digits and at most one ';' only
  for (; i < bytes.size(); ++i) {
    // No key sends a longer sequence: whatever goes on is not a key.
    if (i == MaxSequence) return KeyOf(OtherKey, i);
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= '0' && b <= '9') {
      if (count == 0) count = 1;
      if (count <= 2 && params[count - 1] < 10000)
        params[count - 1] = params[count - 1] * 10 + (b - '0');
    } else if (b == ';') {
      if (count == 0) count = 1;
      ++count;
      if (count > 2) plain = false;
    } else if (b >= 0x30 && b <= 0x3F) {
      plain = false;
    } else if (b >= 0x20 && b <= 0x2F) {
      plain = false;
    } else if (b >= 0x40 && b <= 0x7E) {
      std::size_t length = i + 1;
      char final = static_cast<char>(b);
      if (final == 'R' && plain && count == 2) {
        DecodedKey answer;
        answer.What = DecodedKey::Position;
        answer.Length = length;
        answer.Row = params[0];
        answer.Column = params[1];
        return answer;
      }
      if (final == '~') return KeyOf(plain ? TildeKey(params[0]) : OtherKey, length);
      // A modifier (ESC [ 1 ; 5 A) leaves the key itself as it is.
      return KeyOf(LetterKey(final), length);
    } else {
      // A byte that cannot stand in a sequence ends it unfinished; that
      // byte is the next key.
      return KeyOf(OtherKey, i);
    }
  }
  return complete ? KeyOf(OtherKey, bytes.size()) : DecodedKey{};
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, bool complete) {
  auto first = static_cast<unsigned char>(bytes[0]);
  // Ctrl-@ (Ctrl-2) sends a zero byte; the PC gives it as scan code 3.
  if (first == 0) return KeyOf(Extended(3), 1);
  if (first != static_cast<unsigned char>(EscKey)) return KeyOf(first, 1);
  if (bytes.size() == 1) return complete ? KeyOf(EscKey, 1) : DecodedKey{};
  char second = bytes[1];
  if (second == '[') return DecodeCsi(bytes, complete);
  if (second == 'O') {
    if (bytes.size() == 2) return complete ? KeyOf(OtherKey, 2) : DecodedKey{};
    return KeyOf(LetterKey(bytes[2]), 3);
  }
  // Esc then Esc: the first was pressed alone.
  if (second == EscKey) return KeyOf(EscKey, 1);
  // Alt with a key: one key that is not the key alone.
  return KeyOf(OtherKey, 2);
}
