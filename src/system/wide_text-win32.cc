// SPDX-License-Identifier: MIT
#include "system/wide_text-win32.h"

#include <windows.h>

// Converts text between UTF-8 and UTF-16 with two system calls each way: one without a buffer to
// learn the size, one to fill it.
std::wstring Utf16(std::string_view text) {
  if (text.empty()) return std::wstring();
  int length = static_cast<int>(text.size());
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  // With an explicit length, the size counts no terminating zero.
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::string Utf8(const wchar_t* text, std::size_t length) {
  // The system call rejects a length of 0.
  if (length == 0) return std::string();
  int wideLength = static_cast<int>(length);
  int size = WideCharToMultiByte(CP_UTF8, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, wideLength, narrow.data(), size, nullptr, nullptr);
  return narrow;
}
