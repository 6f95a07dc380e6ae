// SPDX-License-Identifier: MIT
#include "console/shown_sink.h"

namespace {

// How many bytes the UTF-8 character that `lead` starts takes; 1 for a byte
// that starts none.
std::size_t LeadLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// True when `tail` may be the start of a UTF-8 character that the next
// piece completes.
bool CutCharacter(std::string_view tail) {
  if (tail.empty() || tail.size() >= LeadLength(static_cast<unsigned char>(tail[0]))) {
    return false;
  }
  for (std::size_t i = 1; i < tail.size(); ++i) {
    if ((static_cast<unsigned char>(tail[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

ShownCharactersSink::~ShownCharactersSink() {
  if (!Held.empty()) Show("", true);
}

void ShownCharactersSink::Put(const char* data, std::size_t size) {
  Show(std::string_view(data, size), false);
}

void ShownCharactersSink::Show(std::string_view text, bool whole) {
  std::string piece = Held;
  piece.append(text);
  Held.clear();
  std::string shown;
  shown.reserve(piece.size());
  std::string_view rest(piece);
  while (!rest.empty()) {
    auto byte = static_cast<unsigned char>(rest[0]);
    if ((byte >= 32 && byte < 127) || byte == '\n') {
      shown += rest[0];
      rest.remove_prefix(1);
      continue;
    }
    if (Characters != CharacterSet::Utf8) {
      shown += byte == '\b' ? '?' : ShownAsciiByte(byte);
      rest.remove_prefix(1);
      continue;
    }
    if (!whole && CutCharacter(rest)) {
      Held.assign(rest);
      break;
    }
    // BEL, CR and the other bytes the screen acts on are the stream's own.
    ShownCharacter character = NextShownCharacter(rest);
    if (byte == '\b') character.CodePoint = ControlSymbol(byte);
    char bytes[4];
    std::size_t length = character.CodePoint < 32 ? 0 : EncodeUtf8(character.CodePoint, bytes);
    shown.append(bytes, length);
    rest.remove_prefix(character.Length);
  }
  if (!shown.empty()) To.Put(shown.data(), shown.size());
}
