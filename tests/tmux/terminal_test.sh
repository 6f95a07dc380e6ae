#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tool on a real terminal: an 80 by 25 pseudo-terminal in tmux, driven by
# an interactive shell with job control, as a user's would be. Each case types
# a command line, presses keys while the run goes on, and reads the screen
# back with capture-pane. After every run the terminal's settings (stty -g)
# must be what they were before it.
#
#   terminal_test.sh PDXDECL
set -u

bin=$(realpath "$1")
sock="pdxdecl-terminal-$$"
source "$(dirname "$0")/session.sh"

# A long definition file: 40000 tables of 25 lines, then ~EOF.
total=1000001
write_long_definition "$work/long.pdf"
write_small_definition "$work/small.pdf"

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
# nothing on the terminal: title, screen, colour, mode, cursor; a BEL and a
# BS as well (they neither sound nor write over the line).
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
  printf '* back OK\b\b!\n'
  printf '~EOF\n'
} > "$work/escapes.pdf"
title_before=$(tm display -p -t t '#{pane_title}')
run_tool "escapes.pdf escapes.ptd"
if check_status 0; then
  shown=$(screen)
  coloured=$(screen -e)
  # ESC is the code page's arrow on a UTF-8 terminal, a ? on any other.
  e='?' controls='???' bel='?' bs='?'
  [ "$locale" = C.UTF-8 ] && e='←' controls='☺☻⌂' bel='•' bs='◘'
  expect_lines=("   1 * title $e]2;HACKED$bel end" "   2 * clear $e[2J$e[H gone"
    "   3 * red $e[31m red" "   4 * alt $e[?1049h screen" "   5 * up $e[5A here"
    "   6 * reset ${e}c done" '   7 * tab here' "   8 * nul$controls x" "   9 * back OK$bs$bs!")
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

# --- With the output going to a pipe the terminal is left alone: Esc has no
# effect, and the run reads to its end.
start esc_has_no_effect_when_output_is_piped
type_line "$bin long.pdf piped.ptd | (sleep 1.5; cat > piped.log); echo \${PIPESTATUS[0]} > status; stty -g > after"
sleep 0.5
tm send-keys -t t Escape
if check_status 0 600; then
  lines=$(wc -l < "$work/piped.log")
  if ! tail -3 "$work/piped.log" | grep -q '^Paradox Table(s) Generation Completed$'; then
    fail "no completion line in the piped output"
  elif ! grep -q "^$total ~EOF\$" "$work/piped.log"; then fail "stopped early ($lines lines)"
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
# the prompt is drawn again on row 24, and the second follows on row 25, as
# in a window of 30 rows from the start.
start dialogue_follows_a_taller_window 80 20
run_tool ""
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
input_row=$(screen | grep -n 'Enter Input' | cut -d: -f1)
tm resize-window -t t -x 80 -y 30
wait_size 80 30 50 || fail "window not resized"
type_line "small.pdf"
wait_screen 'Output File Path/Name:' 50 || fail "no second prompt"
result_row=$(screen | grep -n 'Input  File Path: ' | cut -d: -f1)
output_row=$(screen | grep -n 'Enter Output' | cut -d: -f1)
type_line "grown.ptd"
if check_status 0; then
  if [ "$input_row" -ge 24 ]; then fail "first prompt on row $input_row of 20"
  elif [ "$result_row" != 24 ]; then fail "first name on row $result_row, not 24"
  elif [ "$output_row" != 25 ]; then fail "second prompt on row $output_row, not 25"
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

# --- Ctrl-C with the output going to a file or a pipe (the plain stream,
# which reads no key from the terminal): "^C" and a line end end the
# output, status 255; the declaration file is as it was, and no temporary
# file is left beside it.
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

finish
