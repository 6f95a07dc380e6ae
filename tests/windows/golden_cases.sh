#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The golden cases on Windows: the cross-built tool, run under wine on each
# tests/cases/NAME/input.pdf as "pdxdecl.exe input.pdf output.ptd" in a fresh
# folder of the C: drive (inside one made for this run and removed at its
# end, so that no one else's folder is touched), must write the expected declaration file and the
# expected plain stream with every line end as CR LF, end with the expected
# status and leave no other file behind. The dialogue's paths are those of
# the C: folder, in capitals with backslashes.
#
#   golden_cases.sh PDXDECL.EXE SOURCE_DIR    (WINEPREFIX set, wineserver running)
set -u
exe=$1
cases="$2/tests/cases"
: "${WINEPREFIX:?the wine prefix to run in}"
export WINEDEBUG=-all LC_ALL=C

root=$(mktemp -d "$WINEPREFIX/drive_c/pdxdecl-golden-XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
dos="C:\\$(basename "$root" | tr 'a-z' 'A-Z')"

crlf() { perl -0777 -pe 's/\n/\r\n/g' "$1"; }

failures=0
count=0
for dir in "$cases"/*/; do
  name=$(basename "$dir")
  [ -e "$dir/input.pdf" ] || continue
  count=$((count + 1))
  work="$root/$name"
  mkdir "$work"
  cp "$dir/input.pdf" "$work/"
  shown="$dos\\$(tr 'a-z' 'A-Z' <<<"$name")"
  want_status=0
  [ -e "$dir/expected.status" ] && want_status=$(tr -d ' \r\n' <"$dir/expected.status")
  (cd "$work" && wine "$exe" input.pdf output.ptd >"$root/$name.out" 2>"$root/$name.err")
  status=$?
  problems=()
  [ "$status" = "$want_status" ] || problems+=("status $status, expected $want_status")
  [ -s "$root/$name.err" ] && problems+=("standard error: $(head -c 200 "$root/$name.err")")
  # The screen: @WORKDIR@/NAME in the dialogue is the folder's path, \NAME.
  crlf "$dir/expected.screen" | perl -pe 's{\@WORKDIR\@/}{'"${shown//\\/\\\\}"'\\}g' >"$root/$name.want"
  cmp -s "$root/$name.want" "$root/$name.out" ||
    problems+=("screen differs: $(cmp "$root/$name.want" "$root/$name.out" 2>&1 | head -1)")
  if [ "$want_status" = 0 ]; then
    crlf "$dir/expected.ptd" >"$root/$name.ptd"
    cmp -s "$root/$name.ptd" "$work/output.ptd" ||
      problems+=("declaration file differs: $(cmp "$root/$name.ptd" "$work/output.ptd" 2>&1 | head -1)")
    left="input.pdf output.ptd"
  else
    left="input.pdf"
  fi
  cmp -s "$dir/input.pdf" "$work/input.pdf" || problems+=("the definition file was changed")
  found=$(cd "$work" && ls -A | tr '\n' ' ' | sed 's/ $//')
  [ "$found" = "$left" ] || problems+=("files left: $found (expected $left)")
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAIL $name"
    printf '    %s\n' "${problems[@]}"
  fi
done
echo "golden cases under wine: $((count - failures)) of $count passed"
[ "$count" -gt 0 ] && [ "$failures" -eq 0 ]
