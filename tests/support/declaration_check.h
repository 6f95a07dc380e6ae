// SPDX-License-Identifier: MIT
// A small Pascal lexer over a declaration file, for checks that must hold
// whatever the definitions were: every line within 255 characters; every
// `{` comment closed on its line and holding no other `{`; every string
// literal closed on its line, its apostrophes doubled; nothing outside
// comments and strings but identifiers, numbers and the punctuation of
// declarations; each array constant's parentheses balanced and its element
// count equal to the constant that bounds it; every block framed by its two
// banners, its identifiers declared once and defined before they are used.
#pragma once

#include <string>
#include <string_view>

// Empty when the declaration file passes; otherwise the first fault found,
// with its line number.
std::string DeclarationFault(std::string_view text);
