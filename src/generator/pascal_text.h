// Definition text placed into generated Pascal: whatever the user wrote, the
// declarations stay valid. The store keeps the text as read; only the writing
// changes.
#pragma once

#include <string_view>

#include "text/bounded_string.h"

// Text that lands inside a { } comment: '{' becomes '(' and '}' becomes ')'.
Str255 CommentSafe(std::string_view text);
// Text that lands inside a quoted string: every apostrophe is written twice.
Str255 QuoteSafe(std::string_view text);
