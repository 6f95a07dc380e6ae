#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release archive as a Windows user gets it: the program with its
# manifest and version information, a README for Windows, the manual of the
# Windows build, the examples and the licence; the texts with CR LF line ends.
#
#   archive_test.sh pdxdecl-VERSION-win64.zip VERSION
set -u
zip=$1
version=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
unzip -q "$zip" -d "$dir" || exit 1
top="$dir/pdxdecl-$version-win64"
for leaf in pdxdecl.exe README.txt pdxdecl.html LICENSE examples/shop.pdf examples/shop.ptd; do
  [ -f "$top/$leaf" ] || fail "the archive lacks $leaf"
done

# Every line of the texts ends with CR LF.
for leaf in README.txt LICENSE pdxdecl.html examples/shop.ptd; do
  [ -f "$top/$leaf" ] || continue
  perl -ne 'exit 1 if !/\r\n\z/' "$top/$leaf" || fail "$leaf has a line without CR LF"
done

# The README is for a Windows user: the unpacking, the PATH, the first run.
readme=$(tr -d '\r' <"$top/README.txt" 2>/dev/null)
for words in 'C:\Tools' 'PATH' "pdxdecl-$version-win64" 'examples\shop.pdf' 'pdxdecl.html' \
  '%TEMP%\shop.ptd' '$env:TEMP\shop.ptd' '"C:\samples\db\"'; do
  grep -qF -- "$words" <<<"$readme" || fail "the README does not name $words"
done
grep -qE 'apt-get|cmake|wine' <<<"$readme" && fail "the README speaks of building"

# The manual says what holds on Windows, and nothing of POSIX systems.
# What a reader sees: the page's comments (the roff source's own) left out.
html=$(tr -d '\r' <"$top/pdxdecl.html" 2>/dev/null | perl -0pe 's/<!--.*?-->//gs')
for words in 'C:\WORK\CUST.PDF' 'Ctrl-Break' 'CR LF' '\\SERVER\SHARE' 'console' '/?'; do
  grep -qF -- "$words" <<<"$(sed 's/<[^>]*>//g; s/&#x2212;/-/g; s/&#x005C;/\\/g' <<<"$html")" ||
    fail "the manual does not say $words"
done
for words in '/HOME/ANN' '/usr/share' 'TERM' 'Ctrl-D' 'fg' 'controlling terminal' 'Linux' \
  'POSIX' 'terminal' '$ pdxdecl' 'DIR/NAME.DB' '--tables /srv' 'with LF line ends'; do
  grep -qwF -- "$words" <<<"$(sed 's/<[^>]*>//g; s/&#x2212;/-/g' <<<"$html")" &&
    fail "the manual still says $words"
done

# The program's resources: the manifest (long paths, the supported systems)
# and the version information of the project's version (UTF-16 strings).
exe="$top/pdxdecl.exe"
grep -qa '<longPathAware[^>]*>true</longPathAware>' "$exe" || fail "no longPathAware manifest"
grep -qa 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$exe" ||
  fail "the manifest names no supported system"
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
hex=$(od -An -tx1 "$exe" | tr -d ' \n')
for words in VS_VERSION_INFO ProductVersion "$version" pdxdecl.exe; do
  grep -qF "$(utf16 "$words")" <<<"$hex" || fail "the version information lacks $words"
done

[ "$failures" -eq 0 ] && echo "the archive: PASS" || echo "the archive: $failures fault(s)"
[ "$failures" -eq 0 ]
