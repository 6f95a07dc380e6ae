#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Many small files: `pdxdecl --check` of COUNT one-table definition files
# against `cat` of the same files, side by side in each round (the order
# alternating), and the system calls of `pdxdecl --describe` of COUNT table
# files (written by pdxdecl_describe_benchmark), counted by strace, less
# those of a run on one file. Prints
# the median of the per-round ratios and the calls a file, each with its
# target.
#
#   bench/many_files_benchmark.sh [BUILD_DIR]        (default: build)
#
# Environment: RUNS (rounds, default 7), COUNT (files, default 10000), WORK
# (scratch directory, default a fresh one under /tmp, removed at the end).
set -euo pipefail
export LC_ALL=C

build=${1:-build}
source "$(dirname "$0")/bench_setup.sh" many
runs=${RUNS:-7}
count=${COUNT:-10000}
describer=$build/bench/pdxdecl_describe_benchmark

# One table a file, of 1 to 12 fields of every type, a key, a comment line.
mkdir -p "$work/defs"
awk -v count="$count" -v dir="$work/defs" 'BEGIN {
  split("N D S $", plain, " ")
  srand(7)
  for (i = 0; i < count; i++) {
    file = sprintf("%s/t%05d.pdf", dir, i)
    printf "* table %d\r\n~NAME T%d\r\n~INDEX F1\r\n~FIELDS\r\n", i, i > file
    fields = 1 + int(rand() * 12)
    for (k = 1; k <= fields; k++) {
      type = rand() < 0.2 ? "A " (1 + int(rand() * 80)) : plain[1 + int(rand() * 4)]
      printf "F%d %s comment %d\r\n", k, type, k > file
    }
    printf "~END\r\n" > file
    close(file)
  }
}'
defs=("$work"/defs/t*.pdf)

echo "pdxdecl many-files benchmark: $(uname -m), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2 | sed 's/^ *//')"
echo "$count one-table definitions, $(cat "${defs[@]}" | wc -c) bytes; $runs rounds, medians"
# One of each first, so every timed round reads from the page cache.
"$tool" --check "${defs[@]}" >/dev/null 2>&1 || true
cat "${defs[@]}" >/dev/null
checks=() cats=() ratios=()
for ((round = 1; round <= runs; round++)); do
  if ((round % 2)); then
    t0=$(now); "$tool" --check "${defs[@]}" >/dev/null 2>&1 || true; t1=$(now)
    cat "${defs[@]}" >/dev/null; t2=$(now)
    check_us=$((t1 - t0)) cat_us=$((t2 - t1))
  else
    t0=$(now); cat "${defs[@]}" >/dev/null; t1=$(now)
    "$tool" --check "${defs[@]}" >/dev/null 2>&1 || true; t2=$(now)
    cat_us=$((t1 - t0)) check_us=$((t2 - t1))
  fi
  checks+=("$check_us") cats+=("$cat_us")
  ratios+=("$(awk -v a="$check_us" -v b="$cat_us" 'BEGIN { printf "%.4f", a / b }')")
done
ratio=$(median "${ratios[@]}")
printf '  --check %.3f s, cat %.3f s, ratio %s\n' \
  "$(awk -v t="$(median "${checks[@]}")" 'BEGIN { print t / 1e6 }')" \
  "$(awk -v t="$(median "${cats[@]}")" 'BEGIN { print t / 1e6 }')" "$ratio"

calls=""
if [ -x "$describer" ] && command -v strace >/dev/null; then
  "$describer" "$count" "$work/tables" >/dev/null
  tables=("$work"/tables/*.DB)
  count_calls() { strace -f -c "$tool" --describe "$@" 2>&1 >/dev/null | awk '$NF == "total" { print $4 }'; }
  calls=$(count_calls "${tables[@]}")
  # A file's own: those of the start and the end of the process (a run on
  # one file, less its file's) left out.
  one=$(count_calls "${tables[0]}")
  per_file=$(awk -v c="$calls" -v o="$one" -v n="$count" 'BEGIN { printf "%.2f", (c - o) / (n - 1) }')
  echo "  --describe of $count table files: $calls system calls ($one for one file), $per_file a file"
fi

echo
echo "targets:"
verdict() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "NOT met"; fi; }
echo "  --check of $count one-table files at most 1.1x cat of them: $ratio ($(verdict "$ratio <= 1.1"))"
if [ -n "$calls" ]; then
  echo "  --describe at most 4 system calls a file: $per_file ($(verdict "$per_file <= 4"))"
fi
