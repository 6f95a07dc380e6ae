#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page as built carries the version and the date of that version's
# heading in NEWS.md in its .TH line, and is otherwise docs/pdxdecl.1 itself;
# the date is the heading's whenever the page is built, never the build's.
#   manual_version.sh CMAKE SOURCE_DIR BUILT_PAGE VERSION
set -euo pipefail
cmake=$1
source=$2
built=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "manual version: $*"; exit 1; }

date=$(sed -n "s/^## ${version//./\\.} (\([0-9-]*\))\$/\1/p" "$source/NEWS.md")
[ -n "$date" ] || fail "NEWS.md has no heading for $version"
expected=".TH PDXDECL 1 $date \"pdxdecl $version\" \"User Commands\""
[ "$(grep '^\.TH ' "$built")" = "$expected" ] ||
  fail "the built page reads '$(grep '^\.TH ' "$built")', not '$expected'"
diff <(grep -v '^\.TH ' "$source/docs/pdxdecl.1") <(grep -v '^\.TH ' "$built") >/dev/null ||
  fail "the built page differs from docs/pdxdecl.1 beyond its .TH line"

# Another version's heading gives that version and its date, whatever the
# page said before; a version without a heading stops the build.
printf '# news\n\n## 9.10.0 (2031-05-06)\n\n- later\n\n## %s (%s)\n\n- this\n' "$version" "$date" \
  > "$work/NEWS.md"
"$cmake" -DMANUAL="$source/docs/pdxdecl.1" -DNEWS="$work/NEWS.md" -DVERSION=9.10.0 \
  -DOUTPUT="$work/page.1" -P "$source/cmake/manual_page.cmake"
[ "$(grep '^\.TH ' "$work/page.1")" = '.TH PDXDECL 1 2031-05-06 "pdxdecl 9.10.0" "User Commands"' ] ||
  fail "a NEWS.md of 9.10.0 gave '$(grep '^\.TH ' "$work/page.1")'"
if "$cmake" -DMANUAL="$source/docs/pdxdecl.1" -DNEWS="$work/NEWS.md" -DVERSION=9.11.0 \
  -DOUTPUT="$work/none.1" -P "$source/cmake/manual_page.cmake" 2>/dev/null; then
  fail "a version without a heading in NEWS.md was taken"
fi
echo "manual version: $expected"
