#!/usr/bin/env bash
# The tool on a real terminal: an 80 by 25 pseudo-terminal in tmux, driven by
# an interactive shell with job control, as a user's would be. Each case types
# a command line, presses keys while the run goes on, and reads the screen
# back with capture-pane. After every run the terminal's settings (stty -g)
# must be what they were before it.
#
#   terminal_test.sh PDXDECL
set -u

bin=$(realpath "$1")
work=$(mktemp -d)
sock="pdxdecl-terminal-$$"
failures=0
case_name=none

# Each case has a server of its own, so no case meets the last one's end.
tm() { tmux -L "$sock-$case_name" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"-*
}
trap cleanup EXIT

fail() {
  echo "FAIL $case_name: $*"
  echo "--- screen:"
  tm capture-pane -p -t t 2>/dev/null | sed '/^$/d' | tail -12
  failures=$((failures + 1))
}
pass() { echo "ok   $case_name"; }

# Waits up to $2 tenths of a second for the file $1.
wait_file() {
  local i
  for ((i = 0; i < $2; i++)); do
    [ -e "$work/$1" ] && return 0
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
screen() { tm capture-pane -p -t t "$@"; }
type_line() { tm send-keys -t t -l "$1" && tm send-keys -t t Enter; }

# A fresh session: a shell in the work directory, nothing on the screen; the
# window is 80 by 25 unless $2 and $3 give its width and height.
start() {
  tm kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock-$case_name"
  case_name=$1
  rm -f "$work"/{before,after,during,status,*.ptd,*.log}
  tm new-session -d -x "${2:-80}" -y "${3:-25}" -s t -c "$work" \
    "env -u NO_COLOR PS1='$ ' bash --norc --noprofile -i"
  wait_screen '^\$' 50 || fail "no shell prompt"
  type_line "stty -g > before; clear"
}
# Types a command line that runs the tool with $1 and keeps its exit status.
run_tool() {
  type_line "$bin $1; echo \$? > status; stty -g > after"
}
# The number of the last definition line echoed on the screen.
last_echo() { screen | grep -E '^ *[0-9]+ ' | tail -1 | awk '{print $1}'; }

check_status() {
  wait_file status "${2:-300}" || {
    fail "the run did not end"
    return 1
  }
  sleep 0.1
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

printf 'set -g status off\nset -g history-limit 0\n' > "$work/tmux.conf"
# A long definition file: 40000 tables of 25 lines, then ~EOF.
total=1000001
awk -v N=40000 'BEGIN {
  for (t = 1; t <= N; t++) {
    print "~NAME T" t " Table " t; print "~SAVEALL"; print "~INDEX Id"; print "~FIELDS"
    print "Id N Number"
    for (f = 1; f <= 19; f++) print "F" f " A 20 comment " f
    print "~END"
  }
  print "~EOF" }' > "$work/long.pdf"
printf '~NAME Small Small table\r\n~FIELDS\r\nId N Number\r\n~END\r\n~EOF\r\n' > "$work/small.pdf"

# --- Esc stops a long run in an orderly way.
start esc_stops_the_run
run_tool "long.pdf esc.ptd"
wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
sleep 0.3
tm send-keys -t t Escape
if check_status 0; then
  last=$(last_echo)
  if ! check_completed; then :
  elif [ -z "$last" ] || [ "$last" -ge "$total" ]; then fail "not stopped early (last line $last)"
  elif [ ! -s "$work/esc.ptd" ]; then fail "declaration file not closed"
  elif check_terminal_unchanged; then pass; fi
fi

# --- Arrow, function, editing keys, Alt and plain keys do not stop it.
start other_keys_do_not_stop_the_run
run_tool "long.pdf keys.ptd"
wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
for key in Up Down Left Right Home End PageUp PageDown IC DC F1 F5 F10 F12 M-x x Enter Space BSpace; do
  tm send-keys -t t "$key"
  sleep 0.02
done
if check_status 0 600; then
  last=$(last_echo)
  if [ "$last" != "$total" ]; then fail "stopped at line $last of $total"
  elif check_completed && check_terminal_unchanged; then pass; fi
fi

# --- Ctrl-C ends the run with 255 and shows ^C.
start ctrl_c_ends_with_255
run_tool "long.pdf break.ptd"
wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
sleep 0.3
tm send-keys -t t C-c
if check_status 255; then
  if ! screen | grep -q '\^C$'; then fail "no ^C on the screen"
  elif screen | grep -q 'Generation Completed'; then fail "completion line after Ctrl-C"
  elif [ -e "$work/break.ptd" ]; then fail "declaration file left behind"
  elif check_terminal_unchanged; then pass; fi
fi

# --- SIGTERM and SIGHUP end the run; the terminal is put back first. The
# run is in the foreground under a shell without job control, which (unlike
# an interactive shell) does not reset the terminal after a killed job.
for signal in TERM HUP; do
  start "sig${signal,,}_restores_the_terminal"
  rm -f "$work/pid"
  type_line "sh -c '$bin long.pdf sig.ptd & echo \$! > pid; wait \$!; echo \$? > status; stty -g > after'"
  wait_file pid 50 && wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
  sleep 0.3
  kill -"$signal" "$(cat "$work/pid")"
  number=$(kill -l "$signal")
  if check_status $((128 + number)); then
    if [ -e "$work/sig.ptd" ]; then fail "declaration file left behind"
    elif check_terminal_unchanged; then pass; fi
  fi
done

# --- An I/O error ends the run with its number; the terminal is put back.
start io_error_restores_the_terminal
run_tool "long.pdf no/such/dir/out.ptd"
if wait_file status 100 && [ "$(cat "$work/status")" != 0 ]; then
  if ! screen | grep -q '^Runtime error [0-9][0-9][0-9] at '; then fail "no runtime error line"
  elif check_terminal_unchanged; then pass; fi
else
  fail "no failing exit status"
fi

# --- Control bytes in a definition line are drawn as stand-ins and change
# nothing on the terminal: title, screen, colour, mode, cursor.
start escape_sequences_in_definitions_are_shown_harmlessly
{
  printf '* title \033]2;HACKED\007 end\n'
  printf '* clear \033[2J\033[H gone\n'
  printf '* red \033[31m red\n'
  printf '* alt \033[?1049h screen\n'
  printf '* up \033[5A here\n'
  printf '* reset \033c done\n'
  printf '* tab\there\n'
  printf '* nul\001\002\177 x\n'
  printf '~EOF\n'
} > "$work/escapes.pdf"
title_before=$(tm display -p -t t '#{pane_title}')
run_tool "escapes.pdf escapes.ptd"
if check_status 0; then
  shown=$(screen)
  coloured=$(screen -e)
  expect_lines=('   1 * title ?]2;HACKED end' '   2 * clear ?[2J?[H gone' '   3 * red ?[31m red'
    '   4 * alt ?[?1049h screen' '   5 * up ?[5A here' '   6 * reset ?c done'
    '   7 * tab here' '   8 * nul??? x')
  missing=""
  for line in "${expect_lines[@]}"; do
    grep -qxF -- "$line" <<< "$shown" || missing="$missing [$line]"
  done
  if [ -n "$missing" ]; then fail "stand-ins not shown:$missing"
  elif [ "$(tm display -p -t t '#{pane_title}')" != "$title_before" ]; then fail "window title changed"
  elif [ "$(tm display -p -t t '#{alternate_on}')" != 0 ]; then fail "alternate screen switched on"
  elif grep -q $'\033\\[31m' <<< "$coloured"; then fail "text turned red"
  elif ! check_completed; then :
  elif check_terminal_unchanged; then pass; fi
fi

# --- Keys come from the terminal even when the output goes to a pipe.
start esc_stops_a_run_whose_output_is_piped
type_line "$bin long.pdf piped.ptd | (sleep 1.5; cat > piped.log); echo \${PIPESTATUS[0]} > status; stty -g > after"
sleep 0.5
tm send-keys -t t Escape
if check_status 0; then
  lines=$(wc -l < "$work/piped.log")
  if ! tail -3 "$work/piped.log" | grep -q '^Paradox Table(s) Generation Completed$'; then
    fail "no completion line in the piped output"
  elif [ "$lines" -ge "$total" ]; then fail "not stopped early ($lines lines)"
  elif check_terminal_unchanged; then pass; fi
fi

# --- A run in the background never touches the terminal: it is not stopped
# for it, and the settings stay as they are.
start background_run_leaves_the_terminal_alone
type_line "$bin long.pdf bg.ptd > bg.log & wait \$!; echo \$? > status; stty -g > after"
if check_status 0 600; then
  if ! tail -3 "$work/bg.log" | grep -q 'Generation Completed'; then fail "background run did not complete"
  elif screen | grep -q Stopped; then fail "background run was stopped"
  elif check_terminal_unchanged; then pass; fi
fi

# --- Ctrl-Z gives the terminal back while stopped; fg takes it again, and
# Esc still works after it.
start ctrl_z_and_fg
type_line "$bin long.pdf stop.ptd"
wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
sleep 0.2
tm send-keys -t t C-z
if ! wait_screen 'Stopped' 50; then
  fail "not stopped by Ctrl-Z"
else
  type_line "stty -g > during; clear; fg; echo \$? > status; stty -g > after"
  wait_screen '^ *[0-9]+ ' 50
  sleep 0.3
  tm send-keys -t t Escape
  if check_status 0; then
    last=$(last_echo)
    if ! cmp -s "$work/before" "$work/during"; then fail "terminal not given back while stopped"
    elif ! check_completed; then :
    elif [ -z "$last" ] || [ "$last" -ge "$total" ]; then fail "Esc not seen after fg (last line $last)"
    elif check_terminal_unchanged; then pass; fi
  fi
fi

# --- The file prompt reads a typed line on the terminal: echo, Backspace,
# Enter; the dialogue is coloured, and not at all under NO_COLOR.
for colour in on off; do
  start "typed_file_names_colour_$colour"
  if [ $colour = off ]; then
    type_line "NO_COLOR=1 $bin; echo \$? > status; stty -g > after"
  else
    run_tool ""
  fi
  wait_screen 'Path/Name:' 50 || fail "no prompt"
  tm send-keys -t t -l "small.pdx"
  tm send-keys -t t BSpace BSpace
  tm send-keys -t t -l "df"
  tm send-keys -t t Enter
  wait_screen 'Output File Path/Name:' 50 || fail "no second prompt"
  type_line "typed.ptd"
  if check_status 0; then
    sgr=$(screen -e | grep -c $'\033\\[3[0-7]m')
    if [ ! -s "$work/typed.ptd" ]; then fail "no declaration file from the typed names"
    elif ! screen | grep -q 'SMALL.PDF'; then fail "typed name not shown"
    elif [ $colour = on ] && [ "$sgr" -eq 0 ]; then fail "no colours in the dialogue"
    elif [ $colour = off ] && [ "$sgr" -ne 0 ]; then fail "colours under NO_COLOR"
    elif check_completed && check_terminal_unchanged; then pass; fi
  fi
done

# --- The window is resized during a run (SIGWINCH): what follows is laid
# out for the new size. The definition comes through a FIFO held open here,
# so each part is written only when the screen shows the one before it (a
# line is echoed once the first byte of the next one has come).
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
# The screen's rows from the one that starts with $1 on, blanks kept.
rows_from() { screen | sed -n "/^$1/,\$p"; }

start window_narrowed_during_a_run
rm -f "$work/feed.pdf"
mkfifo "$work/feed.pdf"
exec 3<> "$work/feed.pdf"
run_tool "feed.pdf narrow.ptd"
full="* $(printf '%053d' 0)"  # with its number: exactly the 60 columns
long="* $(printf '%070d' 0)"
printf '* one\n*' >&3
wait_screen '^   1 \* one$' 50 || fail "nothing echoed"
tm resize-window -t t -x 60 -y 25
wait_size 60 25 50 || fail "window not resized"
printf '%s\n* after full\n%s\n* after long\n~EOF\n' "${full:1}" "$long" >&3
exec 3>&-
if check_status 0; then
  expected=$(printf '   2 %s\n\n   3 * after full\n   4 %s\n%s\n   5 * after long\n   6 ~EOF\n' \
    "$full" "${long:0:55}" "${long:55}")
  got=$(rows_from '   2 ' | head -7)
  if [ "$got" != "$expected" ]; then fail "not laid out for 60 columns:"$'\n'"$got"
  elif screen | grep -q '^.\{61\}'; then fail "a row wider than the window"
  elif ! check_completed; then :
  elif check_terminal_unchanged; then pass; fi
fi

# --- The dialogue's row 24 follows the window's height: on 20 rows it
# stays on the cursor's row; grown to 30 rows while the first prompt waits,
# the second prompt is placed on row 24.
start dialogue_follows_a_taller_window 80 20
run_tool ""
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
input_row=$(screen | grep -n 'Enter Input' | cut -d: -f1)
tm resize-window -t t -x 80 -y 30
wait_size 80 30 50 || fail "window not resized"
type_line "small.pdf"
wait_screen 'Output File Path/Name:' 50 || fail "no second prompt"
output_row=$(screen | grep -n 'Enter Output' | cut -d: -f1)
type_line "grown.ptd"
if check_status 0; then
  if [ "$input_row" -ge 24 ]; then fail "first prompt on row $input_row of 20"
  elif [ "$output_row" != 24 ]; then fail "second prompt on row $output_row, not 24"
  elif [ ! -s "$work/grown.ptd" ]; then fail "no declaration file"
  elif check_completed && check_terminal_unchanged; then pass; fi
fi

# --- Made shorter than 24 rows while the first prompt waits: the second
# prompt stays on the cursor's row, right below the first name, on screen.
start dialogue_follows_a_shorter_window
run_tool ""
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
tm resize-window -t t -x 80 -y 20
wait_size 80 20 50 || fail "window not resized"
type_line "small.pdf"
wait_screen 'Output File Path/Name:' 50 || fail "no second prompt"
input_row=$(screen | grep -n 'Input  File Path: ' | cut -d: -f1)
output_row=$(screen | grep -n 'Enter Output' | cut -d: -f1)
type_line "short.ptd"
if check_status 0; then
  if [ -z "$input_row" ] || [ "$output_row" != $((input_row + 1)) ]; then
    fail "second prompt on row $output_row, the first name on row $input_row"
  elif [ ! -s "$work/short.ptd" ]; then fail "no declaration file"
  elif check_completed && check_terminal_unchanged; then pass; fi
fi

# --- Ctrl-C with the output going to a file or a pipe (the plain stream)
# and the keys still read from the terminal: "^C" and a line end end the
# output, status 255; the declaration file is as it was, and no temporary
# file is left beside it.
# Waits up to $3 tenths of a second for the file $1 to hold the pattern $2.
wait_in_file() {
  local i
  for ((i = 0; i < $3; i++)); do
    grep -Eq -- "$2" "$work/$1" 2> /dev/null && return 0
    sleep 0.1
  done
  return 1
}
for sink in file pipe; do
  start "ctrl_c_with_output_to_a_$sink"
  rm -rf "$work/out"
  mkdir "$work/out"
  printf 'unit Kept;\n' > "$work/out/kept.ptd"
  if [ $sink = file ]; then
    run_tool "long.pdf out/kept.ptd > plain.log"
  else
    type_line "$bin long.pdf out/kept.ptd | (trap '' INT; cat > plain.log); echo \${PIPESTATUS[0]} > status; stty -g > after"
  fi
  wait_in_file plain.log '^ *[0-9]+ ' 50 || fail "nothing echoed"
  tm send-keys -t t C-c
  if check_status 255; then
    if [ "$(tail -c 3 "$work/plain.log")" != '^C' ]; then fail "output does not end with ^C: $(tail -c 20 "$work/plain.log" | od -c | head -2)"
    elif [ "$(tail -c 1 "$work/plain.log" | od -An -c | tr -d ' ')" != '\n' ]; then fail "no line end after ^C"
    elif [ "$(cat "$work/out/kept.ptd")" != 'unit Kept;' ]; then fail "declaration file changed"
    elif [ "$(ls -A "$work/out")" != kept.ptd ]; then fail "files left: $(ls -A "$work/out")"
    elif check_terminal_unchanged; then pass; fi
  fi
done

# --- Ctrl-C at the prompt of the plain stream (no arguments, output piped,
# the answer read from the terminal as standard input).
start ctrl_c_at_the_plain_prompt
type_line "$bin | (trap '' INT; cat > prompt.log); echo \${PIPESTATUS[0]} > status; stty -g > after"
wait_in_file prompt.log 'Path/Name:' 50 || fail "no prompt"
tm send-keys -t t C-c
if check_status 255; then
  if ! tail -1 "$work/prompt.log" | grep -q '\^C$'; then fail "no ^C after the prompt"
  elif check_terminal_unchanged; then pass; fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
