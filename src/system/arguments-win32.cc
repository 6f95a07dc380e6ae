// SPDX-License-Identifier: MIT
#include <windows.h>
// (shellapi.h needs windows.h first.)
#include <shellapi.h>

#include <cwchar>

#include "system/arguments.h"
#include "system/wide_text-win32.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Without the wide command line the C runtime's arguments are all there is.
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i], std::wcslen(wide[i])));
  LocalFree(wide);
  return args;
}
