// SPDX-License-Identifier: MIT
#include "console/console_choice.h"

#include <string_view>

// Pure decisions on values the caller has already looked up; a null pointer stands for an unknown
// or unset one.
bool UseTerminalScreen(bool outputIsTerminal, const char* term) {
  if (!outputIsTerminal || term == nullptr) return false;
  std::string_view name(term);
  return !name.empty() && name != "dumb";
}

bool UseColour(const char* noColor) {
  return noColor == nullptr || *noColor == 0;
}

bool UseKeyboard(bool outputIsKeyboardTerminal) {
  return outputIsKeyboardTerminal;
}

// Only these two spellings match, case included: "utf-8" gives Other.
CharacterSet ScreenCharacterSet(const char* codeset) {
  if (codeset == nullptr) return CharacterSet::Other;
  std::string_view name(codeset);
  return name == "UTF-8" || name == "utf8" ? CharacterSet::Utf8 : CharacterSet::Other;
}
