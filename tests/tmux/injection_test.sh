#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No byte of a definition or of a file name reaches the terminal as a
# control, whatever TERM says and wherever the tool writes: the quiet run's
# lines on standard error, and the plain stream on a terminal without a
# usable TERM. Ctrl-\ (SIGQUIT) puts the terminal back as SIGTERM does. The
# terminal is tmux with its clipboard open to the programs in it.
#
#   injection_test.sh PDXDECL [LOCALE]
set -u

bin=$(realpath "$1")
sock="pdxdecl-injection-$$"
source "$(dirname "$0")/session.sh"
printf 'set -g set-clipboard on\nset -g allow-rename on\n' >> "$work/tmux.conf"

# Sets the title (OSC 0 and 2), writes the clipboard (OSC 52), clears the screen.
printf '~NAME T1 x\n~FIELDS\nB\033]0;PWNED\007X Q\n~END\n~NAME T2 y\n~INDEX K\033]52;c;SGVsbG8=\007\n~FIELDS\nA N\n~END\n~EOF\n' > "$work/inj.pdf"
cp "$work/inj.pdf" "$work/"$'\e]2;NAMED\a.pdf'
printf '* \033]52;c;RFVNQg==\033\\ \033]2;TITLED\033\\ \033[2J\n~EOF\n' > "$work/st.pdf"

# The terminal as it was: its title, no paste buffer, the command line
# still on the screen.
check_untouched() {
  local title buffers
  title=$(tm display -p -t t '#{pane_title}')
  buffers=$(tm list-buffers 2>/dev/null)
  if [ "$title" != "$title_before" ]; then fail "window title set to '$title'"
  elif [ -n "$buffers" ]; then fail "clipboard written: $buffers"
  elif ! screen | grep -qF -- "$1"; then fail "screen cleared"
  else return 0; fi
  return 1
}

names=(field_names file_names)
for run in "-q inj.pdf inj.ptd" "-q \$'\\e]2;NAMED\\a.pdf' \$'\\e]2;NAMED\\a.ptd'"; do
  start "quiet_run_shows_controls_of_${names[0]}"
  names=("${names[@]:1}")
  title_before=$(tm display -p -t t '#{pane_title}')
  run_tool "$run"
  if check_status 0 && check_untouched "\$ $bin -q "; then
    if ! screen | grep -qF 'Processing Field B^[]0;PWNED^GX: Invalid type code'; then
      fail "no caret notation on standard error"
    else pass; fi
  fi
done

for term in "env -u TERM" "env TERM=dumb"; do
  label=dumb; [ "$term" = "env -u TERM" ] && label=unset
  start "no_control_reaches_a_terminal_with_TERM_$label"
  title_before=$(tm display -p -t t '#{pane_title}')
  type_line "$term $bin st.pdf st.ptd; echo \$? > '$work/status'; stty -g > '$work/after'"
  if check_status 0 && check_untouched "\$ $term $bin "; then
    if ! screen | grep -qF '   1 * '; then fail "definition line not echoed"
    elif ! check_completed; then :
    elif check_terminal_unchanged; then pass; fi
  fi
done

# Ctrl-\ mid-run and at a prompt, under a shell that does not put the
# terminal back itself (and outlives the signal to write down the status).
# Mid-run, the definition is held open (see session.sh): the run cannot end
# before the Ctrl-\.
for what in "quit.pdf quit.ptd" ""; do
  start "ctrl_backslash_puts_the_terminal_back${what:+_mid_run}"
  [ -n "$what" ] && feed_tables quit.pdf 1 40000
  type_line "dash -c 'trap : QUIT; $bin $what; echo \$? > status; stty -g > after'"
  if [ -n "$what" ]; then
    wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
  else
    wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
  fi
  tm send-keys -t t 'C-\'
  if check_status 131; then
    if [ -e "$work/quit.ptd" ] || ls -a "$work" | grep -q '^\.quit\.ptd\.'; then
      fail "declaration file left behind"
    elif check_terminal_unchanged; then pass; fi
  fi
done

finish
