#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a Release build, checks its control fields and
# its contents, runs lintian on it, unpacks it into a temporary root and runs
# the packaged tool on the packaged example.
#   check_package.sh [BUILD_DIR]      (default: build, beside this repository's root)
# PDXDECL_MAINTAINER names the package's maintainer, "Name <address>".
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fail() { echo "package: $*" >&2; exit 1; }
maintainer=${PDXDECL_MAINTAINER:-}
[ -n "$maintainer" ] || fail 'set PDXDECL_MAINTAINER="Name <address>"'

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "-DPDXDECL_MAINTAINER=$maintainer"
cmake --build "$build" -j
rm -f "$build"/pdxdecl_*.deb
(cd "$build" && cpack -G DEB)

version=$("$build/pdxdecl" --version | sed -n 's/^pdxdecl //p')
arch=$(dpkg --print-architecture)
deb=$build/pdxdecl_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pdxdecl ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version '$(field Version)' is not the tool's $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture '$(field Architecture)' is not $arch"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer is '$(field Maintainer)'"
# The dependencies are those dpkg-shlibdeps reads off the binary: at least the
# C library, with the lowest version the binary needs.
grep -q '\blibc6 (>= [0-9]' <<<"$(field Depends)" || fail "Depends lacks libc6: '$(field Depends)'"
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 1 ] || fail "Description has no long text"
[ "$(head -n 1 <<<"$description" | wc -c)" -le 80 ] || fail "Description summary too long"

contents=$(dpkg-deb --contents "$deb")
echo "$contents"
for path in ./usr/bin/pdxdecl ./usr/share/man/man1/pdxdecl.1.gz ./usr/share/doc/pdxdecl/examples/ \
  ./usr/share/doc/pdxdecl/copyright ./usr/share/doc/pdxdecl/changelog.gz \
  ./usr/share/bash-completion/completions/pdxdecl; do
  grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done
grep -q ' ./usr/share/doc/pdxdecl/examples/.*\.pdf$' <<<"$contents" || fail "no example in the package"

bash tests/ship/lintian_check.sh "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
doc=$root/unpacked/usr/share/doc/pdxdecl
# The changelog's newest entry is this version's, and the licence is the
# one of the repository.
head -n 1 < <(zcat "$doc/changelog.gz") | grep -qx "pdxdecl ($version) unstable; urgency=medium" ||
  fail "the changelog does not begin with version $version"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no licence"
grep -q "^ Permission is hereby granted, free of charge" "$doc/copyright" ||
  fail "copyright lacks the licence text"
mkdir "$root/work"
[ "$("$root/unpacked/usr/bin/pdxdecl" --version)" = "pdxdecl $version" ] || fail "--version of the packaged tool"
bash tests/ship/run_example.sh "$root/unpacked/usr/bin/pdxdecl" \
  "$root/unpacked/usr/share/doc/pdxdecl/examples" "$root/work"
echo "package: $(basename "$deb") checked"
