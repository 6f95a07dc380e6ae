#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs an installed or packaged pdxdecl on the example shipped beside it and
# checks the run: exit status 0, the completion line, and the declaration file
# the example comes with (when it comes with one).
#   run_example.sh PDXDECL EXAMPLES_DIR WORK_DIR
set -euo pipefail
tool=$1
examples=$2
work=$3

example=$examples/shop.pdf
if [ ! -f "$example" ]; then
  example=$(find "$examples" -maxdepth 1 -iname '*.pdf' | sort | head -n 1)
fi
[ -n "$example" ] && [ -f "$example" ] || { echo "no example definition in $examples"; exit 1; }

status=0
(cd "$work" && "$tool" "$example" out.ptd </dev/null >screen.txt 2>errors.txt) || status=$?
if [ "$status" != 0 ]; then
  echo "the run on $example ended with status $status:"
  cat "$work/screen.txt" "$work/errors.txt"
  exit 1
fi
grep -q "^Paradox Table(s) Generation Completed$" "$work/screen.txt" ||
  { echo "no completion line:"; cat "$work/screen.txt"; exit 1; }
[ -s "$work/out.ptd" ] || { echo "no declarations written for $example"; exit 1; }

expected=
for candidate in "${example%.*}.ptd" "${example%.*}.PTD"; do
  [ -f "$candidate" ] && expected=$candidate && break
done
if [ -n "$expected" ]; then
  cmp "$expected" "$work/out.ptd" || { echo "declarations differ from $expected"; exit 1; }
fi
echo "$(basename "$example"): $(grep -c 'TblFldCntC  =' "$work/out.ptd") table(s) declared"
