#include "console/console_choice.h"

#include <string_view>

bool UseTerminalScreen(bool outputIsTerminal, const char* term) {
  if (!outputIsTerminal || term == nullptr) return false;
  std::string_view name(term);
  return !name.empty() && name != "dumb";
}

bool UseColour(const char* noColor) {
  return noColor == nullptr || *noColor == 0;
}
