#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process benchmark of pdxdecl against the floor of moving the same bytes.
#
#   bench/run_benchmark.sh [BUILD_DIR]        (default: build)
#
# For definition files of about 1, 10 and 100 MB (generated, the same every
# time) it times, side by side in each round, the tool (screen to /dev/null,
# declarations to a file) and the floor: `cat -n` of the definition file to
# /dev/null plus `cat` of the declaration file just produced into another
# file. It prints the median of the rounds, MB/s of definition text (1 MB =
# 10^6 bytes), the median of the per-round ratios tool/floor, and the peak
# resident memory of one more run, and the instructions per byte of definition
# text of one more run: counted by `perf stat` where the machine gives the
# processor's counter, otherwise by valgrind's callgrind, which runs about 50
# times slower and so only up to COUNT_MB. Unlike the times, that count is the
# same on every run. Then the start-up cost: many runs on a small definition
# file against as many runs of /bin/true, side by side.
#
# At 100 MB the rounds are taken once more with the declarations written to a
# new file (the old one and the floor's copy removed before each run). The
# start-up is counted too: the instructions (callgrind) and system calls
# (strace) of a run on a one-table definition that replaces its declaration
# file, screen to a file, against `cat` of the same definition; and the
# instructions of the 10 MB run on a pseudo-terminal (`script`).
#
# Environment: RUNS (rounds per size, default 5), SIZES (MB, default "1 10 100"),
# STARTS (runs per start-up round, default 200), COUNT_MB (largest size whose
# instructions callgrind counts, default 100), WORK (scratch directory, default
# a fresh one under /tmp, removed at the end; name one to keep the files).
set -euo pipefail
# The start-up counts are taken in the caller's locale, which the C library
# loads at start-up for `cat` (and the tool's screen looks at).
user_locale=(env "LC_ALL=${LC_ALL:-}")
export LC_ALL=C

build=${1:-build}
source "$(dirname "$0")/bench_setup.sh" bench
rss_helper=$build/bench/pdxdecl_peak_rss
runs=${RUNS:-5}
sizes=${SIZES:-"1 10 100"}
starts=${STARTS:-200}
count_mb=${COUNT_MB:-100}

run_tool() { "$tool" "$1" "$2" >/dev/null; }
run_floor() {
  cat -n "$1" >/dev/null
  cat "$2" >"$3"
}

# Peak resident memory of one run of the tool, in KiB.
peak_rss() {
  local report
  if [ -x /usr/bin/time ]; then
    report=$(/usr/bin/time -v "$tool" "$1" "$2" 2>&1 >/dev/null)
  elif [ -x "$rss_helper" ]; then
    report=$("$rss_helper" "$tool" "$1" "$2" 2>&1 >/dev/null)
  else
    echo "?"
    return
  fi
  echo "$report" | awk -F': *' '/Maximum resident set size/ { print $2 }'
}

# Instructions of one run of the tool, or nothing when neither counter is
# there. `perf stat` counts the tool's own (user-space) instructions; so does
# callgrind, which is used only up to COUNT_MB.
if perf stat -x, -e instructions:u true 2>&1 >/dev/null | grep -q '^[0-9]'; then
  counter="perf stat"
elif command -v valgrind >/dev/null; then
  counter="callgrind"
else
  counter=""
fi
count_instructions() {
  case $counter in
    "perf stat")
      perf stat -x, -e instructions:u "$tool" "$2" "$3" 2>&1 >/dev/null | awk -F, '/instructions/ { print $1 }' ;;
    callgrind)
      if (($1 <= count_mb)); then
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$2" "$3" 2>&1 >/dev/null |
          awk '/Collected :/ { print $NF }'
      fi ;;
  esac
}

echo "pdxdecl benchmark: $(uname -m), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2 | sed 's/^ *//')"
echo "tool: $tool; $runs rounds per size, medians; instructions by ${counter:-nothing (neither perf nor valgrind)}"
# Replacing the old declaration file frees its blocks, and how long that takes
# depends on the file system and how it is mounted (with `discard` each run
# waits for the freed blocks to be trimmed): the figures are for this one.
if command -v findmnt >/dev/null; then
  echo "work directory: $work on $(findmnt -no FSTYPE,OPTIONS -T "$work" 2>/dev/null | awk '{ print $1 " (" $2 ")" }')"
fi
echo
printf '%8s %10s %10s %10s %8s %9s %12s %8s\n' "input" "bytes" "tool s" "floor s" "ratio" "MB/s" "peak KiB" "instr/B"

declare -A speed rss ratio per_byte names_room
for mb in $sizes; do
  defs=$work/defs-${mb}M.pdf
  decls=$work/decls-${mb}M.ptd
  copy=$work/copy-${mb}M.ptd
  "$maker" "${mb}M" "$defs"
  bytes=$(stat -c %s "$defs")
  # One run of each first, so every timed round reads from the page cache.
  run_tool "$defs" "$decls"
  run_floor "$defs" "$decls" "$copy"
  tool_times=() floor_times=() ratios=()
  for ((round = 1; round <= runs; round++)); do
    # Alternate which goes first, so neither always meets a warmer machine.
    if ((round % 2)); then
      t0=$(now); run_tool "$defs" "$decls"; t1=$(now)
      run_floor "$defs" "$decls" "$copy"; t2=$(now)
      tool_us=$((t1 - t0)) floor_us=$((t2 - t1))
    else
      t0=$(now); run_floor "$defs" "$decls" "$copy"; t1=$(now)
      run_tool "$defs" "$decls"; t2=$(now)
      floor_us=$((t1 - t0)) tool_us=$((t2 - t1))
    fi
    tool_times+=("$tool_us") floor_times+=("$floor_us")
    ratios+=("$(awk -v a="$tool_us" -v b="$floor_us" 'BEGIN { printf "%.4f", a / b }')")
  done
  tool_med=$(median "${tool_times[@]}")
  floor_med=$(median "${floor_times[@]}")
  ratio[$mb]=$(median "${ratios[@]}")
  speed[$mb]=$(awk -v b="$bytes" -v t="$tool_med" 'BEGIN { printf "%.1f", b / t }')
  rss[$mb]=$(peak_rss "$defs" "$decls")
  # The one record that grows with the input: the names of the tables written,
  # kept for the check of a name used twice (length byte and capitals, up to
  # twice that while the store's room doubles, and up to 32 bytes of index).
  names_room[$mb]=$(awk '/^~NAME / { n++; b += length($2) + 1 } END { printf "%d", (2 * b + 32 * n + 1023) / 1024 }' "$defs")
  count=$(count_instructions "$mb" "$defs" "$decls")
  per_byte[$mb]=$(if [ -n "$count" ]; then awk -v n="$count" -v b="$bytes" 'BEGIN { printf "%.1f", n / b }'; else echo "-"; fi)
  printf '%6sMB %10s %10.3f %10.3f %8.2f %9s %12s %8s\n' "$mb" "$bytes" \
    "$(awk -v t="$tool_med" 'BEGIN { print t / 1e6 }')" \
    "$(awk -v t="$floor_med" 'BEGIN { print t / 1e6 }')" \
    "${ratio[$mb]}" "${speed[$mb]}" "${rss[$mb]}" "${per_byte[$mb]}"
  if [ "$mb" = 100 ]; then
    # Written to a new file: nothing is replaced, by the tool or the floor.
    ratios=()
    for ((round = 1; round <= runs; round++)); do
      rm -f "$decls" "$copy"
      t0=$(now); run_tool "$defs" "$decls"; t1=$(now)
      mv "$decls" "$decls.kept"
      t2=$(now); run_floor "$defs" "$decls.kept" "$copy"; t3=$(now)
      mv "$decls.kept" "$decls"
      ratios+=("$(awk -v a="$((t1 - t0))" -v b="$((t3 - t2))" 'BEGIN { printf "%.4f", a / b }')")
    done
    new_ratio=$(median "${ratios[@]}")
    echo "          to a new file: ratio $new_ratio (median of $runs rounds)"
  fi
  rm -f "$copy"
done

# Start-up: a small definition file against /bin/true, the same number of
# process starts from this shell in each round.
example=examples/shop.pdf
if [ ! -f "$example" ]; then
  example=$work/small.pdf
  "$maker" 2K "$example"
fi
# Twice: with the declarations to a regular file (the run then writes them
# beside the old file and renames it over), and to /dev/null (written
# directly), which leaves the cost of starting and running the process alone.
# /dev/null is named through a link with an extension, since the tool adds
# the default extension to a name without one.
start_cost() {
  local out=$1 tool_runs=() true_runs=() round i t0 t1 t2
  for ((round = 1; round <= runs; round++)); do
    t0=$(now)
    for ((i = 0; i < starts; i++)); do "$tool" "$example" "$out" >/dev/null; done
    t1=$(now)
    for ((i = 0; i < starts; i++)); do /bin/true "$example" "$out" >/dev/null; done
    t2=$(now)
    tool_runs+=("$(((t1 - t0) / starts))") true_runs+=("$(((t2 - t1) / starts))")
  done
  tool_start=$(median "${tool_runs[@]}")
  true_start=$(median "${true_runs[@]}")
  start_over=$(awk -v a="$tool_start" -v b="$true_start" 'BEGIN { print a - b }')
  printf '  declarations to %-10s pdxdecl %6s us, /bin/true %6s us, difference %6s us\n' \
    "$2:" "$tool_start" "$true_start" "$start_over"
}
echo
echo "start-up on $example ($(stat -c %s "$example") bytes), medians of $runs rounds of $starts runs:"
start_cost "$work/small.ptd" "a file"
start_file=$start_over
ln -sf /dev/null "$work/null.ptd"
start_cost "$work/null.ptd" "/dev/null"
start_null=$start_over

# Start-up by counts the load does not move: a one-table definition whose
# declaration file is there already, the screen to a file, against `cat` of
# the definition.
one=$work/one.pdf
printf '~NAME Shop\r\n~FIELDS\r\nCode A 4 the code\r\nName A 30\r\nPrice N\r\n~END\r\n' >"$one"
"$tool" "$one" "$work/one.ptd" >"$work/one.screen"
start_instr="" cat_instr="" start_calls=""
if command -v valgrind >/dev/null; then
  start_instr=$("${user_locale[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$one" "$work/one.ptd" \
    2>&1 >"$work/one.screen" | awk '/Collected :/ { print $NF }')
  cat_instr=$("${user_locale[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null cat "$one" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }')
  echo "start-up instructions (one table, replacing its declarations): pdxdecl $start_instr, cat $cat_instr"
fi
if command -v strace >/dev/null; then
  start_calls=$("${user_locale[@]}" strace -f -c "$tool" "$one" "$work/one.ptd" 2>&1 >"$work/one.screen" |
    awk '$NF == "total" { print $4 }')
  echo "start-up system calls (the same run, strace -f -c): $start_calls"
fi

# On a terminal: the 10 MB run with its screen on a pseudo-terminal that
# `script` drains as fast as it can, against the same run with its screen
# to /dev/null, by instructions (the tool's processor time in user space).
pty_ratio=""
if [ -n "${per_byte[10]:-}" ] && [ "$counter" = callgrind ] && command -v script >/dev/null; then
  script -q -c "valgrind --tool=callgrind --callgrind-out-file=/dev/null $tool $work/defs-10M.pdf $work/pty.ptd 2>$work/pty.count" /dev/null >/dev/null </dev/null
  pty_instr=$(awk '/Collected :/ { print $NF }' "$work/pty.count")
  plain_instr=$(count_instructions 10 "$work/defs-10M.pdf" "$work/pty.ptd")
  pty_ratio=$(awk -v a="$pty_instr" -v b="$plain_instr" 'BEGIN { printf "%.2f", a / b }')
  echo "on a terminal (10 MB, a pty drained by script): $pty_instr instructions against $plain_instr to /dev/null, $pty_ratio"
fi

# The targets, where the sizes they name were measured.
echo
echo "targets:"
verdict() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "NOT met"; fi; }
for mb in 10 100; do
  if [ -n "${per_byte[$mb]:-}" ] && [ "${per_byte[$mb]}" != "-" ]; then
    echo "  at most 20 instructions per byte at $mb MB: ${per_byte[$mb]} ($(verdict "${per_byte[$mb]} <= 20"))"
  fi
done
if [ -n "${new_ratio:-}" ]; then
  echo "  at most 1.2x the floor at 100 MB, to a new file: $new_ratio ($(verdict "$new_ratio <= 1.2"))"
fi
if [ -n "$start_instr" ]; then
  echo "  start-up at most the instructions of cat: $start_instr vs $cat_instr ($(verdict "$start_instr <= $cat_instr"))"
fi
if [ -n "$start_calls" ]; then
  echo "  start-up at most 70 system calls: $start_calls ($(verdict "$start_calls <= 70"))"
fi
if [ -n "$pty_ratio" ]; then
  echo "  on a terminal at most 1.3x a run to /dev/null: $pty_ratio ($(verdict "$pty_ratio <= 1.3"))"
fi
echo "earlier rounds' targets:"
if [ -n "${per_byte[10]:-}" ] && [ "${per_byte[10]}" != "-" ]; then
  echo "  at most 40 instructions per byte at 10 MB: ${per_byte[10]} ($(verdict "${per_byte[10]} <= 40"))"
fi
for mb in 10 100; do
  if [ -n "${ratio[$mb]:-}" ]; then
    echo "  at most 1.6x the floor at $mb MB: ${ratio[$mb]} ($(verdict "${ratio[$mb]} <= 1.6"))"
  fi
done
if [ -n "${speed[100]:-}" ]; then
  echo "  at least 120 MB/s at 100 MB: ${speed[100]} ($(verdict "${speed[100]} >= 120"))"
fi
# Linear cost: the same instructions per byte at every size counted (a
# figure the load does not move, unlike MB/s below).
counted=()
for mb in $sizes; do
  if [ "${per_byte[$mb]}" != "-" ]; then counted+=("$mb"); fi
done
if ((${#counted[@]} >= 2)); then
  first=${counted[0]} last=${counted[-1]}
  echo "  instructions per byte at $last MB within 5% of $first MB: ${per_byte[$last]} vs ${per_byte[$first]}" \
    "($(verdict "${per_byte[$last]} <= 1.05 * ${per_byte[$first]} && ${per_byte[$last]} >= 0.95 * ${per_byte[$first]}"))"
fi
if [ -n "${speed[10]:-}" ] && [ -n "${speed[100]:-}" ]; then
  echo "  MB/s at 100 MB within 20% of 10 MB: ${speed[100]} vs ${speed[10]}" \
    "($(verdict "${speed[100]} >= 0.8 * ${speed[10]} && ${speed[100]} <= 1.2 * ${speed[10]}"))"
fi
for mb in $sizes; do
  if [ "${rss[$mb]}" != "?" ]; then
    echo "  peak RSS under 4096 KiB and the table names' ${names_room[$mb]} KiB at $mb MB: ${rss[$mb]}" \
      "($(verdict "${rss[$mb]} < 4096 + ${names_room[$mb]}"))"
  fi
done
echo "  start-up at most 1000 us over /bin/true: $start_file to a file ($(verdict "$start_file <= 1000")), $start_null to /dev/null ($(verdict "$start_null <= 1000"))"
