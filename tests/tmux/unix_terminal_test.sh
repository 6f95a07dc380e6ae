#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tool at home on a Unix terminal, each case in an 80 by 25 tmux window
# with an interactive shell: a pager on its output, a definition typed at the
# terminal, a background run, an Esc during a long stretch of comments, the
# screen's own characters, editing and redrawing at the prompt, and a current
# directory whose name holds a hyphen or a blank. After every case the
# terminal's settings (stty -g) must be what they were before it, and the
# shell's next command line must reach the shell as it was typed.
#
#   unix_terminal_test.sh PDXDECL [LOCALE]
set -u

bin=$(realpath "$1")
sock="pdxdecl-unix-$$"
source "$(dirname "$0")/session.sh"
utf8=false
[ "$locale" = C.UTF-8 ] && utf8=true

# The shell still takes a command line as it is typed: its output shows.
check_shell_intact() {
  type_line "echo intact-\$((6 * 7))"
  if ! wait_screen '^intact-42$' 30; then
    fail "the shell's next command line was changed"
    return 1
  fi
  if screen | grep -q 'command not found'; then
    fail "the shell received something else"
    return 1
  fi
}

# After "sma" was typed at the first prompt and drawn again: completes the
# answer as small.pdf, takes the default declaration file, and passes when the
# run completed on it with the terminal as it was and CHECK (a command) holds.
finish_small_answer() {
  type_line 'll.pdf'
  wait_screen 'Enter Output File Path/Name:' 50 || fail "no second prompt"
  tm send-keys -t t Enter
  if check_status 0; then
    if ! screen | grep -q "^Input  File Path: .*/SMALL.PDF$"; then fail "the answer was not small.pdf"
    elif check_completed && check_terminal_unchanged && "$@"; then pass; fi
  fi
}

# A definition of a million lines: tables, then ~EOF.
write_long_definition "$work/big.pdf"
write_small_definition "$work/small.pdf"

# --- A pager on the output: less keeps the terminal, q ends it, and the
# shell's terminal is as it was.
start piped_into_less
type_line "$bin big.pdf out.ptd | less; echo \${PIPESTATUS[0]} > status; stty -g > after"
wait_screen '^ +1 ~NAME T1 Table 1' 100 || fail "less shows nothing"
tm send-keys -t t G
if ! wait_screen '\(END\)' 300; then
  fail "less never reached the end"
else
  tm send-keys -t t q
  if check_status 0 50; then
    if [ ! -s "$work/out.ptd" ]; then fail "no declaration file"
    elif check_terminal_unchanged && check_shell_intact; then pass; fi
  fi
fi

# Runs the tool without names and answers both prompts with an empty line:
# the definition is then typed at the terminal.
start_typing() {
  run_tool ""
  wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
  tm send-keys -t t Enter
  wait_screen 'Enter Output File Path/Name:' 50 || fail "no second prompt"
  tm send-keys -t t Enter
  wait_screen '^Output File Path: ' 50 || fail "no derived name"
}

# --- A definition typed at the terminal: the terminal's own line editing,
# each line echoed with its number as soon as it is entered, an Esc is a
# character of the line like any other, Ctrl-D ends the definition.
start typed_definition_ends_with_ctrl_d
start_typing
tm send-keys -t t -l '* esc'
tm send-keys -t t Escape
type_line ' kept'
if $utf8; then esc='←'; else esc='\?'; fi
wait_screen "^   1 \* esc$esc kept$" 30 || fail "the line with an Esc not echoed as typed"
tm send-keys -t t -l '~NAMX'
tm send-keys -t t BSpace
type_line 'E Typed Typed table'
if ! wait_screen '^   2 ~NAME Typed Typed table$' 30; then
  fail "line 2 not echoed when entered"
else
  shown_typed=$(screen | grep -c '^~NAME Typed Typed table$')
  type_line '~FIELDS'
  wait_screen '^   3 ~FIELDS$' 30 || fail "line 3 not echoed when entered"
  type_line 'Id N Number'
  type_line '~END'
  wait_screen '^   5 ~END$' 30 || fail "line 5 not echoed when entered"
  tm send-keys -t t C-d
  if check_status 0 50; then
    if [ "$shown_typed" != 1 ]; then fail "the typed line was not shown as typed"
    elif ! grep -q 'TypedTblFldCntC' "$work/.PTD" 2> /dev/null; then fail "table not generated"
    elif check_completed && check_terminal_unchanged && check_shell_intact; then pass; fi
  fi
fi

# --- A typed definition answers each line when it is entered: a faulty
# field line is told before the next line is typed, and a typed ~EOF ends
# the run without another line or Ctrl-D.
start typed_definition_answers_at_once
start_typing
type_line '~NAME Bad b'
type_line '~FIELDS'
type_line 'Wrong X'
if ! wait_screen 'Processing Field Wrong: Invalid type code' 30; then
  fail "the fault of line 3 not told when the line was entered"
else
  type_line '~END'
  wait_screen '^   4 SKIPPING  --->  ~END$' 30 || fail "the flush did not take line 4"
  for line in '~NAME Good g' '~FIELDS' 'Id N' '~END' '~EOF'; do type_line "$line"; done
  if check_status 0 50; then
    if ! grep -q 'GoodTblFldCntC' "$work/.PTD" 2> /dev/null; then fail "table not generated"
    elif grep -q 'BadTbl' "$work/.PTD"; then fail "the faulty table was generated"
    elif check_completed && check_terminal_unchanged && check_shell_intact; then pass; fi
  fi
fi

# --- Ctrl-C while the tool waits for a typed line ends the run at once.
start typed_definition_ctrl_c
type_line "$bin '' typed.ptd; echo \$? > status; stty -g > after"
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
tm send-keys -t t Enter
wait_screen '^Output File Path: ' 50 || fail "no output name"
tm send-keys -t t -l '* half a line'
sleep 0.2
tm send-keys -t t C-c
if check_status 255 50; then
  # The terminal in its own line mode shows the Ctrl-C itself.
  if ! screen | grep -q '^\* half a line\^C$'; then fail "no ^C after the typed text"
  elif [ -e "$work/typed.ptd" ]; then fail "declaration file left behind"
  elif check_terminal_unchanged && check_shell_intact; then pass; fi
fi

# --- A run in the background sends nothing that the terminal answers, so
# the shell's next command line is what was typed.
start background_run_sends_no_query
type_line "$bin small.pdf bg.ptd > /dev/tty &"
wait_file bg.ptd 50 || fail "background run did not write its declarations"
sleep 0.2
type_line "wait \$!; echo \$? > status; stty -g > after"
if check_status 0 50; then
  if check_terminal_unchanged && check_shell_intact; then pass; fi
fi

# --- A run started in the background stops at its prompt, as any program
# that reads the terminal does; fg brings it back with the prompt drawn again
# below what the shell wrote.
start background_prompt_redrawn_after_fg
type_line "$bin > /dev/tty &"
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
sleep 0.3
tm send-keys -t t Enter  # the shell tells of a stopped job before its next prompt
if ! wait_screen 'Stopped' 50; then
  fail "the background run did not stop at its prompt"
else
  type_line "fg; echo \$? > status; stty -g > after"
  for ((i = 0; i < 30; i++)); do
    [ "$(screen | grep -c '^Enter Input  File Path/Name:')" = 2 ] && break
    sleep 0.1
  done
  tm send-keys -t t -l 'sma'
  if ! wait_screen '^Enter Input  File Path/Name:  sma$' 30 ||
    [ "$(screen | grep -c '^Enter Input  File Path/Name:')" != 2 ]; then
    fail "the prompt was not drawn again"
  else
    finish_small_answer check_shell_intact
  fi
fi

# --- An Esc during a long stretch of comment lines, and during a skip to
# ~END, stops the run; it never reaches the shell.
{
  printf '~NAME Open Open table\n~FIELDS\nId N Number\n'
  awk 'BEGIN { for (i = 0; i < 1000000; i++) print "* comment " i }'
  printf '~END\n~EOF\n'
} > "$work/comments.pdf"
{
  printf '~NAME Bad Bad table\n~BOGUS\n'
  awk 'BEGIN { for (i = 0; i < 1000000; i++) print "skipped " i }'
  printf '~END\n~NAME Next Next table\n~FIELDS\nId N Number\n~END\n~EOF\n'
} > "$work/skip.pdf"
for what in comments skip; do
  start "esc_during_$what"
  run_tool "$what.pdf $what.ptd"
  wait_screen '^ *[0-9]+ ' 50 || fail "nothing echoed"
  sleep 0.3
  tm send-keys -t t Escape
  if check_status 0 300; then
    last=$(last_echo)
    if [ -z "$last" ] || [ "$last" -ge 1000000 ]; then fail "Esc not seen (last line $last)"
    elif grep -q 'Tbl' "$work/$what.ptd"; then fail "a table was generated"
    elif check_completed && check_terminal_unchanged && check_shell_intact; then pass; fi
  fi
done

# --- The characters of the screen these definitions were written for.
{
  printf '* M\xc3\xbcller\n'
  printf '* M\x81ller\n'
  printf '* \x9b31m \xc4\xc4\xcd\n'
  printf '* \x01\x1b\x7f\tx\n'
  printf '* %s\xe6\x97\xa5\xe6\x9c\xac\n' "$(printf '%071d' 0)"
  printf '* %s\xe6\x97\xa5\n' "$(printf '%072d' 0)"
  # Lines of a DOS screen whose pairs of bytes are partly valid UTF-8.
  printf '* \xc9\xcd\xcd\xcd\xcd\xbb\r\n'
  printf '* \xda\xc4\xc4\xbf \xc3\xc4\xb4\r\n'
  printf '* end\n'
} > "$work/chars.pdf"
start screen_characters
run_tool "chars.pdf chars.ptd"
if check_status 0; then
  zeros71=$(printf '%071d' 0)
  zeros72=$(printf '%072d' 0)
  if $utf8; then
    expected=$(printf '   1 * Müller\n   2 * Müller\n   3 * ¢31m ──═\n   4 * ☺←⌂ x\n   5 * %s日\n本\n   6 * %s\n日\n   7 * ╔════╗\n   8 * ┌──┐ ├─┤\n   9 * end' "$zeros71" "$zeros72")
  else
    expected=$(printf '   1 * M??ller\n   2 * M?ller\n   3 * ?31m ???\n   4 * ??? x\n   5 * %s??\n????\n   6 * %s?\n??\n   7 * ??????\n   8 * ???? ???\n   9 * end' "$zeros71" "$zeros72")
  fi
  got=$(screen | sed -n '/^   1 /,/^   9 /p')
  if [ "$got" != "$expected" ]; then fail "characters shown:"$'\n'"$got"
  elif screen -e | grep -q $'\033\\[31m'; then fail "a byte 0x9B started a control sequence"
  elif check_completed && check_terminal_unchanged; then pass; fi
fi

# --- The line editor takes back a character of several bytes whole.
start prompt_backspace_takes_a_whole_character
run_tool ""
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
tm send-keys -t t -l 'aé'
tm send-keys -t t BSpace
sleep 0.2
if $utf8; then want='Name:  a$'; else want='Name:  a\?$'; fi
if ! wait_screen "$want" 20; then
  fail "Backspace did not take back the last character"
else
  tm send-keys -t t BSpace
  $utf8 || tm send-keys -t t BSpace
  tm send-keys -t t -l 'small.pdf'
  tm send-keys -t t Enter
  wait_screen 'Enter Output File Path/Name:' 50 || fail "no second prompt"
  tm send-keys -t t Enter
  if check_status 0; then
    if ! screen | grep -q "^Input  File Path: .*/SMALL.PDF$"; then fail "the answer was not small.pdf"
    elif check_completed && check_terminal_unchanged; then pass; fi
  fi
fi

# --- Ctrl-Z and fg at a prompt: the prompt and what was typed are drawn again.
start prompt_redrawn_after_fg
type_line "$bin"
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
tm send-keys -t t -l 'sma'
sleep 0.2
tm send-keys -t t C-z
if ! wait_screen 'Stopped' 50; then
  fail "not stopped by Ctrl-Z"
else
  type_line "fg; echo \$? > status; stty -g > after"
  if ! wait_screen '^Enter Input  File Path/Name:  sma$' 30 ||
    [ "$(screen | grep -c '^Enter Input  File Path/Name:  sma')" != 2 ]; then
    fail "the prompt was not drawn again"
  else
    finish_small_answer true
  fi
fi

# --- A window resized at a prompt: the prompt is drawn again on the row the
# dialogue gives for the new size, and the old one is gone.
for size in 20 30; do
  start "prompt_redrawn_after_resize_to_$size"
  run_tool ""
  wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
  tm send-keys -t t -l 'sma'
  sleep 0.2
  tm resize-window -t t -x 80 -y $size
  sleep 0.5
  prompts=$(screen | grep -c 'Enter Input')
  row=$(screen | grep -n 'Enter Input' | cut -d: -f1)
  if [ "$prompts" != 1 ]; then fail "$prompts prompts on the screen"
  elif ! screen | grep -q '^Enter Input  File Path/Name:  sma$'; then fail "the typed text was not drawn again"
  elif [ $size = 30 ] && [ "$row" != 24 ]; then fail "prompt on row $row of 30, not 24"
  elif [ $size = 20 ] && [ "$row" -gt 19 ]; then fail "prompt on row $row of 20"
  else
    type_line 'll.pdf'
    wait_screen 'Enter Output File Path/Name:' 50 || fail "no second prompt"
    result_row=$(screen | grep -n '^Input  File Path: ' | cut -d: -f1)
    output_row=$(screen | grep -n '^Enter Output' | cut -d: -f1)
    left=$(screen | grep -c 'Enter Input')
    tm send-keys -t t Enter
    if check_status 0; then
      # On 30 rows the result stays on row 24; on 20 the second prompt
      # follows right below it.
      if [ "$left" != 0 ]; then fail "the input prompt is still on the screen"
      elif [ $size = 30 ] && [ "$result_row" != 24 ]; then fail "result on row $result_row, not 24"
      elif [ "$output_row" != $((result_row + 1)) ]; then
        fail "second prompt on row $output_row, the result on $result_row"
      elif check_completed && check_terminal_unchanged; then pass; fi
    fi
  fi
done

# --- An answer that wraps past its row is cleared from every row it used.
start wrapped_answer_is_cleared
run_tool ""
wait_screen 'Enter Input  File Path/Name:' 50 || fail "no prompt"
long_answer="$(printf './%.0s' $(seq 27))small.pdf"
type_line "$long_answer"
wait_screen 'Enter Output File Path/Name:' 50 || fail "no second prompt"
after_result=$(screen | sed -n '/^Input  File Path: /{n;p}')
tm send-keys -t t Enter
if check_status 0; then
  if ! screen | grep -q "^Input  File Path: .*/SMALL.PDF$"; then fail "no result line"
  elif [[ "$after_result" != "Enter Output File Path/Name:" ]]; then fail "row after the result: '$after_result'"
  elif screen | grep -q '\./\./'; then fail "part of the answer left on the screen"
  elif check_completed && check_terminal_unchanged; then pass; fi
fi

# --- A current directory whose name holds a hyphen or a blank: a relative
# name is checked as it was written.
for dir in my-project "my project"; do
  if [ "$dir" = my-project ]; then start current_directory_with_a_hyphen
  else start current_directory_with_a_blank; fi
  mkdir -p "$work/$dir"
  cp "$work/small.pdf" "$work/$dir/cust.pdf"
  rm -f "$work/$dir/cust.ptd"
  type_line "cd '$work/$dir'"
  run_tool "cust"
  wait_screen 'Enter Output File Path/Name:' 50 || fail "no output prompt"
  tm send-keys -t t Enter
  if check_status 0; then
    if ! screen | grep -qi "^Input  File Path: .*/$dir/CUST.PDF$"; then fail "name not accepted"
    elif [ ! -s "$work/$dir/cust.ptd" ]; then fail "no declaration file cust.ptd"
    elif screen | grep -q 'Invalid Character'; then fail "invalid-character report"
    elif ! check_terminal_unchanged; then :
    else
      rm -f "$work/status" "$work/after"
      run_tool "my-cust x.ptd"
      if ! check_status 2; then :
      elif ! screen | grep -qi "^-->.*/$dir/MY-CUST,<--$"; then fail "my-cust not reported"
      elif check_terminal_unchanged; then pass; fi
    fi
  fi
done

finish
