#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's first set-up command configures the tool alone: what CMake
# says there is its own progress and nothing about a package, whose
# maintainer is asked for only when a package is built.
#   configure_quiet.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1
source=$2
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

said=$("$cmake" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF 2>&1)
if grep -qiE 'maintainer|cpack|warning' <<<"$said"; then
  echo "configure: the tool's configure step speaks of the package or warns:"
  grep -iE 'maintainer|cpack|warning' <<<"$said"
  exit 1
fi
# A wrong maintainer given is still refused at once.
if "$cmake" -S "$source" -B "$build" -DPDXDECL_MAINTAINER="nobody" >/dev/null 2>&1; then
  echo "configure: a maintainer without an address is taken"
  exit 1
fi
echo "configure: nothing about the package"
