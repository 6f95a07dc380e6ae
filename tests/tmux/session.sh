# SPDX-License-Identifier: MIT
# What the terminal tests share: a tmux server of its own for each case, an
# interactive shell with job control in an 80 by 25 window, waits that poll
# the screen or a file a tenth of a second at a time up to a bound, and
# definitions that a case holds open, so that a run it stops in the middle
# can only end by that stop, however fast or busy the machine.
#
# The sourcing script sets `bin` (the tool) and `sock` (a name for its tmux
# sockets) first; `locale` is the LC_ALL of the shell in the window (the
# script's second argument, C.UTF-8 by default), `keys_waiting` the program
# that counts the bytes unread on a terminal (the third, for the cases that
# need it). tmux itself always runs with a UTF-8 locale, as a user's
# terminal emulator would.
locale=${2:-C.UTF-8}
keys_waiting=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../support/held_feed.sh"
work=$(mktemp -d)
failures=0
case_name=none

# The shell in the window finds the tool as `pdxdecl` on its PATH, a link to
# the build's binary: what a case types and reads back is the same wherever
# the build is, and no command line wraps because the build's path is long.
mkdir "$work/bin"
ln -s "$bin" "$work/bin/pdxdecl"
bin=pdxdecl

# Each case has a server of its own, so no case meets the last one's end.
tm() { LC_ALL=C.UTF-8 tmux -L "$sock-$case_name" -f "$work/tmux.conf" "$@"; }
cleanup() {
  end_feed
  tm kill-server 2>/dev/null
  rm -rf "$work"
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"-*
}
trap cleanup EXIT
printf 'set -g status off\nset -g history-limit 0\n' > "$work/tmux.conf"

fail() {
  echo "FAIL $case_name ($locale): $*"
  echo "--- screen:"
  tm capture-pane -p -t t 2>/dev/null | sed '/^$/d' | tail -12
  failures=$((failures + 1))
}
pass() { echo "ok   $case_name ($locale)"; }
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
  fi
  echo "all cases passed"
}

# Waits up to $2 tenths of a second for the file $1 to hold something: the
# shell writes the files waited for (a status, the terminal's settings, a
# process number) in one line, so a file that holds a byte holds it all.
wait_file() {
  local i
  for ((i = 0; i < $2; i++)); do
    [ -s "$work/$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to $2 tenths of a second for the screen to show the pattern $1.
wait_screen() {
  local i
  for ((i = 0; i < $2; i++)); do
    tm capture-pane -p -t t | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to $3 tenths of a second for the file $1 to hold the pattern $2.
wait_in_file() {
  local i
  for ((i = 0; i < $3; i++)); do
    grep -Eq -- "$2" "$work/$1" 2> /dev/null && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to $3 tenths of a second for the pane's terminal to be $1 by $2.
wait_size() {
  local i tty
  tty=$(tm display -p -t t '#{pane_tty}')
  for ((i = 0; i < $3; i++)); do
    [ "$(stty -F "$tty" size 2>/dev/null)" = "$2 $1" ] && return 0
    sleep 0.1
  done
  return 1
}
screen() { tm capture-pane -p -t t "$@"; }
# The shell's prompt at the end of the last row written (after a ^C that
# the terminal echoed, it stands on that row): everything written before it
# is on the screen.
at_prompt() { screen | sed '/^$/d' | tail -1 | grep -q '\$$'; }
type_line() { tm send-keys -t t -l "$1" && tm send-keys -t t Enter; }

# A fresh session: a shell in the work directory (or in $4), nothing on the
# screen; the window is 80 by 25 unless $2 and $3 give its width and height.
start() {
  tm kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock-$case_name"
  end_feed
  case_name=$1
  rm -f "$work"/{before,after,during,status,pid,*.ptd,*.PTD,.PTD,*.log}
  tm new-session -d -x "${2:-80}" -y "${3:-25}" -s t -c "${4:-$work}" \
    "env -u NO_COLOR PATH='$work/bin:$PATH' LC_ALL=$locale PS1='$ ' bash --norc --noprofile -i"
  wait_screen '^\$' 50 || fail "no shell prompt"
  type_line "stty -g > '$work/before'; clear"
  wait_file before 50 || fail "no shell"
}
# Types a command line that runs the tool with $1 and keeps its exit status.
run_tool() {
  type_line "$bin $1; echo \$? > '$work/status'; stty -g > '$work/after'"
}
# The number of the last definition line echoed on the screen.
last_echo() { screen | grep -E '^ *[0-9]+ ' | tail -1 | awk '{print $1}'; }

check_status() {
  wait_file status "${2:-300}" || {
    fail "the run did not end"
    return 1
  }
  # What the run wrote last is on the screen once the shell's next prompt is.
  wait_until 50 at_prompt || {
    fail "no shell prompt after the run"
    return 1
  }
  local got
  got=$(cat "$work/status")
  [ "$got" = "$1" ] || {
    fail "exit status $got, expected $1"
    return 1
  }
}
check_terminal_unchanged() {
  wait_file after 20 && cmp -s "$work/before" "$work/after" || {
    fail "terminal settings changed: $(cat "$work/before") -> $(cat "$work/after" 2>/dev/null)"
    return 1
  }
}
check_completed() {
  screen | grep -q '^Paradox Table(s) Generation Completed$' || {
    fail "no completion line"
    return 1
  }
}

# The definitions the cases run on: a long one of 40000 tables of 25 lines,
# then ~EOF (1000001 lines in all), and a small one of one table.
# Tables $1 to $2 of the long definition (for ever when $2 is 0), no ~EOF.
tables_program='BEGIN {
  for (t = first; last == 0 || t <= last; t++) {
    print "~NAME T" t " Table " t; print "~SAVEALL"; print "~INDEX Id"; print "~FIELDS"
    print "Id N Number"
    for (f = 1; f <= 19; f++) print "F" f " A 20 comment " f
    print "~END"
  }
}'
write_tables() { awk -v first="$1" -v last="$2" "$tables_program"; }
write_long_definition() {
  {
    write_tables 1 40000
    echo "~EOF"
  } > "$1"
}
write_small_definition() {
  printf '~NAME Small Small table\r\n~FIELDS\r\nId N Number\r\n~END\r\n~EOF\r\n' > "$1"
}

# A definition held open: the FIFO $1 in the work directory, written by the
# program after it.
start_feed() {
  rm -f "$work/$1"
  mkfifo "$work/$1"
  local fifo=$work/$1
  shift
  hold_feed "$fifo" "$@"
}
# Tables $2 to $3 of the long definition through the FIFO $1, held open.
feed_tables() { start_feed "$1" awk -v first="$2" -v last="$3" "$tables_program"; }
