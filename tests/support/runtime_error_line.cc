// SPDX-License-Identifier: MIT
#include "support/runtime_error_line.h"

#include <cstdio>

// Builds the error line a failed run should end with and compares it with the last line of a
// screen. ErrorOfFailedOperation supplies the number and the sites that RuntimeErrorFault then
// takes, and an empty answer from that check means the screen matched.
std::string SiteText(IoSite site) {
  auto code = static_cast<unsigned>(site);
  char text[16];
  // The upper 16 bits come before the colon: 0x0012ABCD gives "0012:ABCD".
  std::snprintf(text, sizeof(text), "%04X:%04X", code >> 16, code & 0xFFFF);
  return text;
}

std::string RuntimeErrorText(int number) {
  char digits[8];
  // Short numbers are padded with zeros, so 5 gives "005".
  std::snprintf(digits, sizeof(digits), "%03d", number);
  return "Runtime error " + std::string(digits);
}

std::string LastLine(std::string_view screen) {
  if (screen.empty()) return "";
  // Only one line end is dropped: "a\nb\n" gives "b", but "a\n\n" gives an empty line.
  if (screen.back() == '\n') screen.remove_suffix(1);
  std::size_t start = screen.rfind('\n');
  return std::string(start == std::string_view::npos ? screen : screen.substr(start + 1));
}

std::string RuntimeErrorFault(std::string_view screen, int number,
                              const std::vector<IoSite>& sites) {
  if (screen.empty() || screen.back() != '\n') return "the screen does not end with a line end";
  std::string last = LastLine(screen);
  for (IoSite site : sites) {
    if (last == RuntimeErrorText(number) + " at " + SiteText(site) + ".") return "";
  }
  return "the last screen line is \"" + last + "\"";
}

// The count `at` matters for Close alone. Write, Flush and the later close give WriteFault
// whatever `systemError` is.
ExpectedError ErrorOfFailedOperation(FileOp kind, int at, int systemError) {
  switch (kind) {
    case FileOp::Open:
      return {systemError, {IoSite::OpenDefinition, IoSite::CreateDeclaration}};
    case FileOp::Read:
      return {ReadFault, {IoSite::ReadLine, IoSite::EndOfFileTest}};
    case FileOp::Write:
      return {WriteFault, {IoSite::WriteLine}};
    case FileOp::Flush:
      return {WriteFault, {IoSite::CloseDeclaration}};
    case FileOp::Close:
      if (at == 1) return {systemError, {IoSite::CloseDefinition}};
      return {WriteFault, {IoSite::CloseDeclaration}};
  }
  return {0, {}};
}
