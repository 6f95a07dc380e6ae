#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screen echo on a console: a 100,000-line definition file run by the
# Windows build on wine's console and by the POSIX build on its terminal, each
# in an 80 by 25 tmux window, side by side in each round. Prints each round's
# times, the medians and the best of each, and the ratio Windows/POSIX of
# both (the target: at most 5; on a busy machine the best is the fairer). The time is the whole run as the shell in the window sees it,
# wine's start-up included.
#
#   bench/windows_console_echo.sh [POSIX_BUILD [WINDOWS_BUILD]]
#                                 (default: build and build-win64/tool)
#
# Environment: RUNS (rounds, default 5), LINES (definition lines, default
# 100000, a multiple of 25).
set -euo pipefail
export LC_ALL=C

posix=$(realpath "${1:-build}")/pdxdecl
windows=$(realpath "${2:-build-win64/tool}")/pdxdecl.exe
for program in "$posix" "$windows"; do
  [ -x "$program" ] || {
    echo "$program not found: build both first (see docs/windows.md)" >&2
    exit 2
  }
done
runs=${RUNS:-5}
lines=${LINES:-100000}

export WINEPREFIX="${WINEPREFIX:-$(dirname "$windows")/wine}" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
work="$WINEPREFIX/drive_c/echo"
rm -rf "$work"
mkdir -p "$work"
sock="pdxdecl-echo-$$"
wineserver -p 2>/dev/null || true  # already running for this prefix
cleanup() {
  for server in "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"-*; do
    [ -e "$server" ] && tmux -S "$server" kill-server 2>/dev/null
    rm -f "$server"
  done
  rm -rf "$work"
  wineserver -k || true
}
trap cleanup EXIT
wine cmd /c exit >/dev/null 2>&1

awk -v N=$((lines / 25)) 'BEGIN {
  for (t = 1; t <= N; t++) {
    printf "~NAME T%d Table %d\r\n~SAVEALL\r\n~INDEX Id\r\n~FIELDS\r\nId N Number\r\n", t, t
    for (f = 1; f <= 19; f++) printf "F%d A 20 comment %d\r\n", f, f
    printf "~END\r\n"
  }
}' >"$work/echo.pdf"

# One run of the command $2 in a fresh window of a server of its own, named
# $1: prints its wall time in seconds.
timed() {
  rm -f "$work/time" "$work/echo.ptd"
  tmux -L "$sock-$1" -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "start=\$(date +%s%N); $2 echo.pdf echo.ptd; end=\$(date +%s%N); echo \$((end - start)) > time.part; mv time.part time; sleep 60"
  for _ in $(seq 1200); do
    [ -e "$work/time" ] && break
    sleep 0.05
  done
  tmux -L "$sock-$1" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock-$1"
  awk '{ printf "%.3f\n", $1 / 1e9 }' "$work/time"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
best() { sort -n | head -n 1; }

echo "echo of $lines definition lines to an 80x25 tmux window, $runs rounds"
printf '%-8s %12s %12s\n' round "posix (s)" "wine (s)"
posix_times=()
wine_times=()
for round in $(seq "$runs"); do
  p=$(timed "posix-$round" "'$posix'")
  w=$(timed "wine-$round" "wine '$windows'")
  posix_times+=("$p")
  wine_times+=("$w")
  printf '%-8s %12s %12s\n' "$round" "$p" "$w"
done
pm=$(printf '%s\n' "${posix_times[@]}" | median)
wm=$(printf '%s\n' "${wine_times[@]}" | median)
pb=$(printf '%s\n' "${posix_times[@]}" | best)
wb=$(printf '%s\n' "${wine_times[@]}" | best)
printf '%-8s %12s %12s\n' median "$pm" "$wm" best "$pb" "$wb"
awk -v p="$pm" -v w="$wm" -v pb="$pb" -v wb="$wb" 'BEGIN {
  printf "wine / posix: %.2f of the medians, %.2f of the best (target: at most 5)\n", w / p, wb / pb
}'
# wine's start-up alone, for the share of it in the figure above.
start=$(date +%s%N)
(cd "$work" && wine "$windows" --version >/dev/null)
end=$(date +%s%N)
awk -v ns=$((end - start)) 'BEGIN { printf "wine start-up of pdxdecl.exe --version: %.3f s\n", ns / 1e9 }'
