# SPDX-License-Identifier: MIT
# What the terminal tests (tmux on POSIX, wine's console in tmux) share to
# hold a run open and to wait for a state: a definition held open on
# descriptor 3, a wait that polls a command, and a count of the bytes typed
# in the window and not yet read. The sourcing script defines `tm` (its tmux
# with the window `t`); for the count it may set `keys_waiting` to the
# program that makes it, else perl asks the terminal.

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_until() {
  local i bound=$1
  shift
  for ((i = 0; i < bound; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Holds the FIFO $1 open on descriptor 3, for reading too (so that the
# open waits for no reader), and writes it in the background with the
# program after it (a program, not a shell function, so that `end_feed` ends
# the writer itself). A run that reads the FIFO meets its end only when
# `end_feed` closes it; a program that writes for ever keeps the run reading
# until it is stopped.
feeder=
hold_feed() {
  exec 3<> "$1"
  shift
  "$@" >&3 &
  feeder=$!
}
# Closes the definition held open; its writer goes as if the reader had.
end_feed() {
  [ -n "$feeder" ] || return 0
  kill -PIPE "$feeder" 2> /dev/null
  wait "$feeder" 2> /dev/null
  feeder=
  exec 3>&-
}

# The number of bytes typed in the window and not yet read.
keys_in_window() {
  local tty
  tty=$(tm display -p -t t '#{pane_tty}')
  if [ -n "${keys_waiting:-}" ]; then
    "$keys_waiting" "$tty"
  else
    perl -e 'require "sys/ioctl.ph"; open(my $t, "<", $ARGV[0]) or die "$ARGV[0]: $!";
      my $n = pack("i", 0); ioctl($t, FIONREAD(), $n) or die "FIONREAD: $!"; print unpack("i", $n)' "$tty"
  fi
}
keys_unread() { [ "$(keys_in_window)" -gt 0 ]; }
keys_all_read() { [ "$(keys_in_window)" = 0 ]; }
