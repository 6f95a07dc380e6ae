#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Kill trials on every way the declaration file is replaced, and pairs of
# runs replacing the same file at once; run by hand, it prints its figures.
#
#   bash tests/reliability/replace_trials.sh build/pdxdecl [TRIALS]
#
# Each trial starts a run over an old declaration file, ends it at a random
# moment with SIGKILL, SIGTERM, SIGHUP or Ctrl-C (SIGINT), and checks that
# the old file or the whole new one is left, and nothing beside it. (A copy
# over the old file holds off every signal but SIGKILL, which no process can
# hold off: a child process of the run makes the copy and finishes it when
# SIGKILL ends the run.) The ways:
#   rename    an old file in a folder the run may write: a file beside it
#   new       no old file: a new file beside the name
#   copy      a read-only folder holding a writable old file: the text waits
#             in TMPDIR and is copied over the old file (run as nobody)
#   sticky    a sticky folder holding another user's file: the rename is
#             refused, and the text is copied over it (run as nobody)
# Then TRIALS pairs of runs with different texts copy over the same old file
# at once: the file must end as one whole text.
# The copy and sticky ways need root (to run the tool as another user).
# WAYS="rename copy" runs only those ways; TRIALS_DEBUG=1 lists what a
# trial left beside the file.
set -euo pipefail
tool=$(realpath "$1")
trials=${2:-200}
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 0777 "$work"

# Two definitions of many tables, and the text a completed run writes of each.
tables() {
  awk -v n="$1" -v tag="$2" 'BEGIN { for (t = 0; t < n; t++) {
    printf "~NAME %s%d Table\r\n~INDEX ID\r\n~FIELDS\r\n", tag, t
    printf "ID N Key\r\nCODE A 12 Code\r\nWHEN D\r\nPRICE $ Net price\r\n~END\r\n" } }'
}
tables 6000 A >"$work/a.pdf"
tables 5000 B >"$work/b.pdf"
chmod 0644 "$work/a.pdf" "$work/b.pdf"
"$tool" -q "$work/a.pdf" "$work/a.ptd"
"$tool" -q "$work/b.pdf" "$work/b.ptd"
echo "PRECIOUS: the declarations of the run before" >"$work/old.ptd"

as_nobody=()
if [ "$(id -u)" = 0 ]; then as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

# Sets up folder $work/$1 for way $1; the name of its declaration file.
prepare() {
  local dir="$work/$1"
  chmod -R u+w "$dir" 2>/dev/null || true
  rm -rf "$dir" "$work/tmp"
  mkdir -m 0777 "$dir" "$work/tmp"
  chmod 0777 "$dir" "$work/tmp"
  case $1 in
    rename) cp "$work/old.ptd" "$dir/out.ptd" ;;
    new) ;;
    copy)
      cp "$work/old.ptd" "$dir/out.ptd"
      chmod 0666 "$dir/out.ptd"
      chmod 0555 "$dir"
      ;;
    sticky)
      cp "$work/old.ptd" "$dir/out.ptd"
      chmod 0666 "$dir/out.ptd"
      chown 12345:12345 "$dir/out.ptd"
      chmod 01777 "$dir"
      ;;
  esac
  echo "$dir/out.ptd"
}

# Runs for way $1 as the user it needs, in the background.
start_run() {
  local way=$1 definition=$2 out=$3
  case $way in
    copy | sticky) TMPDIR="$work/tmp" "${as_nobody[@]}" "$tool" -q "$definition" "$out" 2>/dev/null & ;;
    *) TMPDIR="$work/tmp" "$tool" -q "$definition" "$out" 2>/dev/null & ;;
  esac
}

# What is left beside the declaration file, in its folder and in TMPDIR.
strays() {
  local dir
  dir=$(dirname "$1")
  { ls -A "$dir" | grep -vx out.ptd || true; ls -A "$work/tmp"; } | wc -l
}

# How long a whole run of way $1 takes, in seconds: the shortest of three.
run_time() {
  local took='' one start out
  for _ in 1 2 3; do
    out=$(prepare "$1")
    start=$(date +%s.%N)
    start_run "$1" "$work/a.pdf" "$out"
    wait $!
    one=$(echo "$(date +%s.%N) - $start" | bc)
    if [ -z "$took" ] || [ "$(echo "$one < $took" | bc)" = 1 ]; then took=$one; fi
  done
  echo "$took"
}

signals=(KILL TERM HUP INT)
for way in ${WAYS:-rename new copy sticky}; do
  if [ "$way" = copy ] || [ "$way" = sticky ]; then
    [ ${#as_nobody[@]} -gt 0 ] || { echo "$way: skipped (needs root)"; continue; }
  fi
  took=$(run_time "$way")
  old=0 new=0 mixed=0 killed=0 left=0
  for ((i = 0; i < trials; i++)); do
    out=$(prepare "$way")
    start_run "$way" "$work/a.pdf" "$out"
    pid=$!
    sleep "$(echo "scale=4; $took * 1.2 * $RANDOM / 32767" | bc)"
    kill -s "${signals[i % 4]}" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A copy that SIGKILL cut short goes on in the run's child, which holds
    # the lock on the old file until it is done.
    if [ "$way" = copy ] || [ "$way" = sticky ]; then flock "$out" true; fi
    if [ ! -e "$out" ] && [ "$way" = new ]; then
      old=$((old + 1))
    elif cmp -s "$out" "$work/old.ptd"; then
      old=$((old + 1))
    elif cmp -s "$out" "$work/a.ptd"; then
      new=$((new + 1))
    else
      mixed=$((mixed + 1))
      [ "${signals[i % 4]}" != KILL ] || killed=$((killed + 1))
    fi
    if [ "$(strays "$out")" -ne 0 ]; then
      left=$((left + 1))
      [ -z "${TRIALS_DEBUG:-}" ] || { echo "after SIG${signals[i % 4]}:"; ls -lA "$(dirname "$out")" "$work/tmp"; } >&2
    fi
  done
  echo "$way: $trials kill trials: $old old file kept, $new whole new file," \
    "$mixed mixed ($killed of them by SIGKILL), $left left files beside"
done

if [ ${#as_nobody[@]} -gt 0 ]; then
  a=0 b=0 mixed=0 failed=0
  for ((i = 0; i < trials; i++)); do
    out=$(prepare copy)
    start_run copy "$work/a.pdf" "$out"
    first=$!
    start_run copy "$work/b.pdf" "$out"
    second=$!
    wait "$first" || failed=$((failed + 1))
    wait "$second" || failed=$((failed + 1))
    if cmp -s "$out" "$work/a.ptd"; then
      a=$((a + 1))
    elif cmp -s "$out" "$work/b.ptd"; then
      b=$((b + 1))
    else
      mixed=$((mixed + 1))
    fi
  done
  echo "copy: $trials pairs at once: $a ended as the first text, $b as the second, $mixed mixed, $failed runs failed"
fi
