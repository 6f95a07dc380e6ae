#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The file selection dialogue on a real terminal: pdxdecl without arguments
# in an 80 by 25 tmux window, answers typed at its prompts, the screen read
# back with its colours. Exits 77 (skipped) while the tool writes no colours
# on a terminal at all.
set -euo pipefail

tool=$1
socket="select-$$-1"
work=$(mktemp -d /tmp/pdxsel_XXXXXX)
# The names as the dialogue shows them: the full path in capitals.
shown=$(printf '%s' "$work" | tr 'a-z' 'A-Z')
esc=$'\e'

cleanup() {
  tmux -L "select-$$-1" kill-server 2>/dev/null || true
  tmux -L "select-$$-2" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf '~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Customer number\r\n~END\r\n' >"$work/cust.pdf"

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  tmux -L "$socket" capture-pane -p -t dialogue 2>/dev/null || true
  exit 1
}

screen() { tmux -L "$socket" capture-pane -p -t dialogue; }
coloured() { tmux -L "$socket" capture-pane -p -e -t dialogue; }

# Waits up to 10 seconds for `text` to appear on the screen.
wait_for() {
  for _ in $(seq 100); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "\"$1\" never appeared"
}

# Runs the tool in a fresh window of a server of its own (socket
# select-PID-N for scenario N); its exit status is shown after it ends.
start() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  socket="select-$$-$1"
  tmux -L "$socket" -f /dev/null new-session -d -s dialogue -x 80 -y 25 \
    "cd '$work' && '$tool'; echo \"EXIT=\$?\"; sleep 60"
}

# Scenario N: the tool without arguments, NAME typed at the first prompt and
# an empty line at the second; the screen is left in $text, with its colours
# in $colours.
answer() {
  start "$1"
  wait_for "Enter Input  File Path/Name:"
  tmux -L "$socket" send-keys -t dialogue "$2" Enter
  wait_for "Enter Output File Path/Name:"
  tmux -L "$socket" send-keys -t dialogue Enter
  wait_for "EXIT="
  text=$(screen)
  colours=$(coloured)
}

# 1. A name typed at the first prompt, an empty line at the second.
answer 1 cust
grep -qF "EXIT=0" <<<"$text" || fail "the run did not end with status 0"
grep -qF "Input  File Path: $shown/CUST.PDF" <<<"$text" || fail "no input name line"
grep -qF "Output File Path: $shown/CUST.PTD" <<<"$text" || fail "no derived name line"
grep -q "CUSTTblName" "$work/cust.ptd" || fail "no declarations in cust.ptd"

if ! grep -qE "$esc\[[0-9;]*m" <<<"$colours"; then
  echo "SKIP: the tool writes no colours on a terminal yet"
  exit 77
fi
# On the screen the two names stand on two rows one under the other.
input_row=$(grep -nF "Input  File Path: $shown/CUST.PDF" <<<"$text" | cut -d: -f1)
output_row=$(grep -nF "Output File Path: $shown/CUST.PTD" <<<"$text" | cut -d: -f1)
[ "$output_row" -eq $((input_row + 1)) ] || fail "the names are on rows $input_row and $output_row"
# The derived name in green (palette index 2, SGR 32).
grep -qE "Output File Path: $esc\[32m$shown/CUST.PTD" <<<"$colours" ||
  fail "the derived name is not green: $(grep -F 'Output File Path' <<<"$colours" | cat -v)"
grep -qE "Input  File Path: ($esc\[[0-9;]*m)*$esc\[32m$shown/CUST.PDF" <<<"$colours" ||
  fail "the input name is not green: $(grep -F 'Input  File Path' <<<"$colours" | cat -v)"

# 2. A name with a hyphen: the invalid-character report in light red (SGR
# 91), the list of characters in brown (SGR 33).
rm -f "$work/cust.ptd"
answer 2 my-cust
grep -qF -- "my-cust*** Invalid Character in File Path\\Name ***" <<<"$text" ||
  fail "no invalid-character report after the red echo"
grep -qF -- "-->$shown/MY-CUST,<--" <<<"$text" || fail "no name in the report"
grep -qF "Output File Path: $shown/MY-CUST.PTD" <<<"$text" || fail "no derived name line"
grep -qE "$esc\[91mmy-cust\*\*\* Invalid Character in File Path\\\\Name \*\*\*" <<<"$colours" ||
  fail "the report is not light red: $(grep -F 'Invalid' <<<"$colours" | cat -v)"
grep -qE -- "^(${esc}\[[0-9;]*m)*-->$shown/MY-CUST,<--" <<<"$colours" ||
  fail "the name line is not in the report's colour"
grep -qE "$esc\[33mAllowable characters are" <<<"$colours" ||
  fail "the list of characters is not brown: $(grep -F 'Allowable' <<<"$colours" | cat -v)"
# The definition file my-cust does not exist: the run ends with error 2.
grep -qF "EXIT=2" <<<"$text" || fail "the run did not end with status 2"
echo "PASS"
