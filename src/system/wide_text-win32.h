// SPDX-License-Identifier: MIT
// The tool's texts are UTF-8; the Windows API's are UTF-16. Every name goes
// between the two forms here, never through the ANSI code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-16 form of a UTF-8 text; a byte that is not part of valid UTF-8
// becomes U+FFFD.
std::wstring Utf16(std::string_view text);

// The UTF-8 form of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8(const wchar_t* text, std::size_t length);
