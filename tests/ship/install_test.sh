#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and runs the installed tool on the
# installed example, as a user does after `cmake --install`.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*"; exit 1; }
[ -x "$prefix/bin/pdxdecl" ] || fail "no bin/pdxdecl"
[ -f "$prefix/share/man/man1/pdxdecl.1" ] || fail "no share/man/man1/pdxdecl.1"
[ -d "$prefix/share/doc/pdxdecl/examples" ] || fail "no share/doc/pdxdecl/examples"
[ -f "$prefix/share/doc/pdxdecl/LICENSE" ] || fail "no share/doc/pdxdecl/LICENSE"
[ -f "$prefix/share/bash-completion/completions/pdxdecl" ] ||
  fail "no share/bash-completion/completions/pdxdecl"

# The installed binary must not lean on the build tree.
[ "$("$prefix/bin/pdxdecl" --version)" = "$("$build/pdxdecl" --version)" ] || fail "--version differs"

bash "$(dirname "$0")/run_example.sh" "$prefix/bin/pdxdecl" "$prefix/share/doc/pdxdecl/examples" "$root"
