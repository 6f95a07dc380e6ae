#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page fits an 80-column terminal: rendered by man at 80 columns,
# in a UTF-8 and in the C locale, no line is longer than 80 characters.
#   manual_page_width.sh PAGE
set -euo pipefail
page=$1
if ! command -v man >/dev/null; then
  echo "man is not installed: skipped"
  exit 77
fi
failed=0
for locale in C.UTF-8 C; do
  # The lengths are counted in characters of the locale the page is shown in.
  rendered=$(LC_ALL=$locale MANWIDTH=80 man -P cat -l "$page" 2>/dev/null)
  LC_ALL=$locale
  number=0
  while IFS= read -r line; do
    number=$((number + 1))
    if [ ${#line} -gt 80 ]; then
      echo "$locale, line $number, ${#line} characters: $line"
      failed=1
    fi
  done <<<"$rendered"
  unset LC_ALL
done
[ $failed -eq 0 ] && echo "manual page: every line within 80 columns"
exit $failed
