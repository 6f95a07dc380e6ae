// SPDX-License-Identifier: MIT
#include "text/visible_text.h"

#include "text/text_ops.h"

namespace {

bool HoldsControlsByteByByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (IsControl(text[i])) return true;
    if (byte == 0xC2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80)
      return true;
  }
  return false;
}

}  // namespace

bool HoldsControls(std::string_view text) {
  // Printable ASCII, nearly every text, passes at once; a text with any
  // other byte (a control, DEL, a byte from 128 up) is looked at byte by
  // byte.
  return !IsPrintableAscii(text) && HoldsControlsByteByByte(text);
}

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (IsControl(text[i])) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      shown += "M-^";
      shown += static_cast<char>(next - 0x40);
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

std::string VisibleLine(std::string_view line) {
  if (line.empty() || line.back() != '\n') return VisibleText(line);
  return VisibleText(line.substr(0, line.size() - 1)) + '\n';
}
