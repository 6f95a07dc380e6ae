// SPDX-License-Identifier: MIT
#include "text/visible_text.h"

#include "text/text_ops.h"

namespace {

bool HoldsControlsByteByByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsControl(text[i]) || C1ControlAt(text, i)) return true;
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
    if (IsControl(text[i])) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else if (C1ControlAt(text, i)) {
      shown += "M-^";
      shown += static_cast<char>(static_cast<unsigned char>(text[i + 1]) - 0x40);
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
