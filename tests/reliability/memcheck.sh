#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tool under valgrind's memcheck, on the shipped example and on the
# definitions that reach the edges of its lines (braces, quotes and NUL
# bytes in names and comments, lines cut at 255, the longest table name, a
# key list that wraps), on the screen's plain stream and in a quiet run:
# every byte the tool looks at is a defined one, the slack after a line
# included.
#   memcheck.sh PDXDECL SOURCE_DIR
set -uo pipefail
command -v valgrind >/dev/null || { echo "valgrind is not installed: skipped"; exit 77; }
tool=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/PDXMEMCHECK_XXXXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

inputs=("$source_dir/examples/shop.pdf")
for name in braces_in_comments quotes_in_names nul_in_quoted_name long_lines_cut_at_255 \
  table_name_78_chars keys_128_wrapping control_characters; do
  inputs+=("$source_dir/tests/cases/$name/input.pdf")
done

status=0
for input in "${inputs[@]}"; do
  for quiet in "" -q; do
    valgrind -q --error-exitcode=9 --log-file=memcheck.log "$tool" $quiet "$input" out.ptd \
      </dev/null >/dev/null 2>&1
    if [ $? -eq 9 ]; then
      echo "FAIL: memcheck on $input ${quiet:-(plain)}"
      cat memcheck.log
      status=1
    fi
  done
done
exit $status
