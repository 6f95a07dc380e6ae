#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of Paradox's rules: a definition of 100,000 tables (generated, the
# same every time) read by a plain run and by a run with --paradox, side by
# side in each round, on the screen (to /dev/null) and quiet (-q), and by
# --check, which writes no declarations. Prints the medians of the rounds
# and the median of the per-round ratios to the plain run of the same kind;
# the target is at most 1.15 times. The same ratio by instructions
# (callgrind, a count the load does not move) of the screen runs, on the
# benchmark's 10 MB input and on that input with every table named so that
# it draws a warning.
#
#   bench/paradox_benchmark.sh [BUILD_DIR]        (default: build)
#
# Environment: RUNS (rounds, default 5), TABLES (default 100000), WORK
# (scratch directory, default a fresh one under /tmp, removed at the end).
set -euo pipefail
export LC_ALL=C

build=${1:-build}
source "$(dirname "$0")/bench_setup.sh" paradox
runs=${RUNS:-5}
tables=${TABLES:-100000}

defs=$work/defs.pdf
"$maker" "${tables}T" "$defs"
bytes=$(stat -c %s "$defs")
# Microseconds of one run of the tool with the arguments given, its screen
# and standard error to /dev/null; a status of 1 (a fault or a warning found)
# is what --check gives for this text.
timed() {
  local t0 t1 status=0
  t0=$(now)
  "$tool" "$@" >/dev/null 2>&1 || status=$?
  t1=$(now)
  if ((status > 1)); then
    echo "pdxdecl $* failed with status $status" >&2
    exit 1
  fi
  echo $((t1 - t0))
}

echo "pdxdecl --paradox benchmark: $(uname -m), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2 | sed 's/^ *//')"
echo "$tables tables, $bytes bytes; $runs rounds, medians"
warnings=$("$tool" --check "$defs" 2>&1 | grep -c ': warning: ' || true)
echo "warnings with --paradox: $warnings"
# One of each first, so every timed round reads from the page cache.
timed "$defs" "$work/a.ptd" >/dev/null
timed --paradox "$defs" "$work/b.ptd" >/dev/null

declare -a plain paradox quiet quietParadox check screenRatio quietRatio checkRatio
for ((round = 1; round <= runs; round++)); do
  # Alternate which goes first, so neither always meets a warmer machine.
  if ((round % 2)); then
    p=$(timed "$defs" "$work/a.ptd"); r=$(timed --paradox "$defs" "$work/b.ptd")
    q=$(timed -q "$defs" "$work/c.ptd"); s=$(timed -q --paradox "$defs" "$work/d.ptd")
    c=$(timed --check "$defs")
  else
    c=$(timed --check "$defs")
    s=$(timed -q --paradox "$defs" "$work/d.ptd"); q=$(timed -q "$defs" "$work/c.ptd")
    r=$(timed --paradox "$defs" "$work/b.ptd"); p=$(timed "$defs" "$work/a.ptd")
  fi
  plain+=("$p") paradox+=("$r") quiet+=("$q") quietParadox+=("$s") check+=("$c")
  screenRatio+=("$(awk -v a="$r" -v b="$p" 'BEGIN { printf "%.4f", a / b }')")
  quietRatio+=("$(awk -v a="$s" -v b="$q" 'BEGIN { printf "%.4f", a / b }')")
  checkRatio+=("$(awk -v a="$c" -v b="$q" 'BEGIN { printf "%.4f", a / b }')")
done
seconds() { awk -v t="$(median "$@")" 'BEGIN { printf "%.3f", t / 1e6 }'; }
verdict() { if awk "BEGIN { exit !($1 <= 1.15) }"; then echo "met"; else echo "NOT met"; fi; }
printf '%-28s %10s %8s\n' "run" "seconds" "ratio"
printf '%-28s %10s %8s\n' "screen" "$(seconds "${plain[@]}")" "1"
printf '%-28s %10s %8s\n' "screen, --paradox" "$(seconds "${paradox[@]}")" "$(median "${screenRatio[@]}")"
printf '%-28s %10s %8s\n' "-q" "$(seconds "${quiet[@]}")" "1"
printf '%-28s %10s %8s\n' "-q --paradox" "$(seconds "${quietParadox[@]}")" "$(median "${quietRatio[@]}")"
printf '%-28s %10s %8s\n' "--check (against -q)" "$(seconds "${check[@]}")" "$(median "${checkRatio[@]}")"

# Instructions of a plain run and of one with --paradox, screen to /dev/null.
declare -A counted
if command -v valgrind >/dev/null; then
  "$maker" 10M "$work/defs10.pdf"
  # A name of nine characters or more draws a warning in every table.
  sed 's/^~NAME /~NAME Warned/' "$work/defs10.pdf" >"$work/warned10.pdf"
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$@" 2>&1 >/dev/null |
      awk '/Collected :/ { print $NF }'
  }
  echo
  printf '%-34s %14s %14s %8s\n' "input (instructions)" "plain" "--paradox" "ratio"
  for input in defs10 warned10; do
    a=$(instructions "$work/$input.pdf" "$work/e.ptd")
    b=$(instructions --paradox "$work/$input.pdf" "$work/e.ptd")
    counted[$input]=$(awk -v a="$b" -v b="$a" 'BEGIN { printf "%.3f", a / b }')
    printf '%-34s %14s %14s %8s\n' "$input.pdf" "$a" "$b" "${counted[$input]}"
  done
fi
echo
echo "target: checked at most 1.15 times a plain run:" \
  "screen $(verdict "$(median "${screenRatio[@]}")"), -q $(verdict "$(median "${quietRatio[@]}")")," \
  "--check $(verdict "$(median "${checkRatio[@]}")")"
for input in "${!counted[@]}"; do
  echo "target: --paradox at most 1.15 times a plain run by instructions on $input.pdf:" \
    "${counted[$input]} ($(verdict "${counted[$input]}"))"
done
