#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page passes mandoc's lint without a single message and renders
# with man -l, without a warning, showing every section a reader looks for.
set -euo pipefail
page=$1
if ! command -v mandoc >/dev/null || ! command -v man >/dev/null; then
  echo "mandoc or man is not installed: skipped"
  exit 77
fi

lint=$(mandoc -T lint -W all "$page" 2>&1) || { echo "$lint"; exit 1; }
if [ -n "$lint" ]; then
  echo "$lint"
  exit 1
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
text=$(LC_ALL=C MANWIDTH=80 man --warnings -P cat -l "$page" 2>"$errors")
if [ -s "$errors" ]; then
  cat "$errors"
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION "DEFINITION FILE" "DECLARATION BLOCK" DIAGNOSTICS \
  "EXIT STATUS" FILES EXAMPLES; do
  grep -qx "$section" <<<"$text" || { echo "section missing: $section"; exit 1; }
done
grep -qF 'pdxdecl [--strict] [--paradox] [--tables DIR] [--] [DEFINITION[.pdf]' <<<"$text" ||
  { echo "synopsis missing"; exit 1; }
grep -qF 'pdxdecl -q|--quiet [--strict] [--paradox] [--tables DIR] [--]' <<<"$text" ||
  { echo "synopsis of a quiet run missing"; exit 1; }
grep -qF 'pdxdecl --check [--tables DIR] [--] DEFINITION[.pdf] ...' <<<"$text" ||
  { echo "synopsis of a check missing"; exit 1; }
grep -qF 'pdxdecl --describe [--] TABLE[.DB] ...' <<<"$text" ||
  { echo "synopsis of a description missing"; exit 1; }
echo "manual page: lint clean, renders"
