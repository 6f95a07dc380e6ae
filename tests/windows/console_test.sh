#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cross-built tool on a Windows console: wine's console in an 80 by 25
# tmux window, with a new folder of the C: drive as the current folder (the
# test's own, made for this run and removed at its end). Each case starts
# "wine pdxdecl.exe" in a window of its own, types answers and presses keys
# while the run goes on, and reads the screen back with its colours (wine
# shows the console's attributes as SGR colours: 2 green as 32, 6 brown as
# 33, 12 light red as 91).
#
#   console_test.sh PDXDECL.EXE    (WINEPREFIX set, wineserver running)
set -u
exe=$1
: "${WINEPREFIX:?the wine prefix to run in}"
export WINEDEBUG=-all LC_ALL=C.UTF-8
# The folder of this run, made here: no one else's folder is ever written
# or removed. $dos is its name as the dialogue shows it, C:\PDXDECL-....
work=$(mktemp -d "$WINEPREFIX/drive_c/pdxdecl-console-XXXXXX") || exit 1
dos="C:\\$(basename "$work" | tr 'a-z' 'A-Z')"
dos_re=${dos//\\/.}
sock="pdxdecl-wine-$$"
failures=0
case_name=none
esc=$'\e'

tm() { tmux -L "$sock-$case_name" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL $case_name: $*"
  echo "--- screen:"
  tm capture-pane -p -t t 2>/dev/null | sed '/^$/d' | tail -12
  failures=$((failures + 1))
}
pass() { echo "ok   $case_name"; }

screen() { tm capture-pane -p -t t "$@"; }
# Waits up to $2 tenths of a second for the screen to show the pattern $1.
wait_screen() {
  local i
  for ((i = 0; i < $2; i++)); do
    screen | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# A fresh window running the tool with the arguments $2 in $dos, after the
# shell command $3 if one is given; its exit status is shown after it as EXIT=N.
start() {
  tm kill-server 2>/dev/null
  case_name=$1
  tm new-session -d -x 80 -y 25 -s t -c "$work" \
    "${3:-}env -u NO_COLOR WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all wine '$exe' $2; echo EXIT=\$?; sleep 300"
}
check_status() {
  wait_screen '^EXIT=' "${2:-600}" || {
    fail "the run did not end"
    return 1
  }
  local got
  got=$(screen | sed -n 's/^EXIT=//p')
  [ "$got" = "$1" ] || {
    fail "exit status $got, expected $1"
    return 1
  }
}
last_echo() { screen | grep -E '^ *[0-9]+ ' | tail -1 | awk '{print $1}'; }
no_temporary_left() {
  local left
  left=$(cd "$work" && ls -A | grep -vxE 'cust\.pdf|cust\.ptd|long\.pdf|old\.ptd|dir\.pdf|esc\.ptd|keys\.ptd' | tr '\n' ' ')
  [ -z "$left" ] || {
    fail "files left behind: $left"
    return 1
  }
}

printf '~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\nCUSTNO N Customer number\r\n~END\r\n' >"$work/cust.pdf"
# A long definition file: 12000 tables of 25 lines.
total=300000
awk -v N=12000 'BEGIN {
  for (t = 1; t <= N; t++) {
    printf "~NAME T%d Table %d\r\n~SAVEALL\r\n~INDEX Id\r\n~FIELDS\r\nId N Number\r\n", t, t
    for (f = 1; f <= 19; f++) printf "F%d A 20 comment %d\r\n", f, f
    printf "~END\r\n"
  }
}' >"$work/long.pdf"

# --- The dialogue of a 25-row screen: cust typed, then an empty line. The
# names stand on rows 22 and 23 in green, row 24 is empty and the run's echo
# starts on row 25; what the run writes after them scrolls them up together.
start dialogue_on_25_rows ""
wait_screen 'Enter Input  File Path/Name:' 100 || fail "no input prompt"
tm send-keys -t t -l cust
tm send-keys -t t Enter
wait_screen 'Enter Output File Path/Name:' 100 || fail "no output prompt"
tm send-keys -t t Enter
if check_status 0; then
  expected=$(
    for _ in $(seq 21); do echo; done
    printf '%s\n' "Input  File Path: $dos\\CUST.PDF" "Output File Path: $dos\\CUST.PTD" '' \
      '   1 ~NAME CUST Customer master file' '   2 ~SAVEALL' '   3 ~INDEX custno' \
      '   4 ~FIELDS' '   5 CUSTNO N Customer number' '   6 ~END' '' \
      'Paradox Table(s) Generation Completed' '' 'EXIT=0'
  )
  # The window shows the last 25 rows of all that, the cursor's empty row last.
  want=$( (printf '%s\n' "$expected"; echo) | tail -25)
  got=$(screen)
  colours=$(screen -e)
  if [ "$got" != "$want" ]; then
    fail "the screen differs: $(diff <(echo "$want") <(echo "$got") | head -6 | tr '\n' '|')"
  elif ! grep -qE "^($esc\[[0-9;]*m)*Input  File Path: $esc\[32m$dos_re.CUST.PDF$esc\[33m" <<<"$colours"; then
    fail "the input name is not green after a brown label: $(grep -a 'Input ' <<<"$colours" | cat -v)"
  elif ! grep -qE "^Output File Path: $esc\[32m$dos_re.CUST.PTD$esc\[33m" <<<"$colours"; then
    fail "the derived name is not green: $(grep -a 'Output File' <<<"$colours" | cat -v)"
  elif ! perl -ne 'exit 1 unless /\r\n\z/' "$work/cust.ptd" || ! grep -q CUSTTblName "$work/cust.ptd"; then
    fail "cust.ptd lacks its declarations or its CR LF line ends"
  else
    pass
  fi
fi

# --- A name typed with a character outside the ANSI code page's ASCII part
# finds its file, and the dialogue shows it as the character it is.
printf '~NAME MUE t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$work/müller.pdf"
start names_as_their_characters ""
wait_screen 'Enter Input  File Path/Name:' 100 || fail "no input prompt"
tm send-keys -t t -l müller.pdf
tm send-keys -t t Enter
wait_screen 'Enter Output File Path/Name:' 100 || fail "no output prompt"
tm send-keys -t t Enter
if check_status 0; then
  if ! screen | grep -qF -- "-->$dos\\MüLLER.PDF,<--"; then
    fail "the name is not shown as its characters: $(screen | grep -a -- '-->' | cat -v)"
  elif ! screen | grep -qF "Output File Path: $dos\\MüLLER.PTD"; then fail "no derived name"
  elif ! screen | grep -qF '~NAME MUE t'; then fail "müller.pdf was not read"
  elif ! grep -q MUETblName "$work/müller.ptd" 2>/dev/null; then fail "no müller.ptd"
  else
    pass
  fi
fi
rm -f "$work/müller.pdf" "$work/müller.ptd"

# --- The lines of a quiet run on the console follow the screen's rule: a
# definition of code page 437 bytes shows its letters, a UTF-8 name its
# characters; nothing of them is lost as a replacement character.
printf '~NAME T t\r\n~FIELDS\r\nGr\x94\xe1e Q\r\n~END\r\n' >"$work/größe.pdf"
start quiet_lines_as_the_screen_shows_them "-q größe.pdf größe.ptd"
if check_status 0; then
  if ! screen | grep -qF 'größe.pdf:3: error: Processing Field Größe: Invalid type code'; then
    fail "the line is not shown as its characters: $(screen | grep -a 'error' | cat -v)"
  else
    pass
  fi
fi
rm -f "$work/größe.pdf" "$work/größe.ptd"

# A fresh window at the typing of a definition: both answers given, the
# second naming the declaration file $2. Wine's console leaves the terminal's
# signal keys on, so the terminal would take Ctrl-Z for its job control and
# wine would never see it: its suspend key is turned off, as a Windows
# console has none.
start_typing() {
  start "$1" "" "stty susp undef; "
  wait_screen 'Enter Input  File Path/Name:' 100 || fail "no input prompt"
  tm send-keys -t t Enter
  wait_screen 'Enter Output File Path/Name:' 100 || fail "no output prompt"
  tm send-keys -t t -l "$2"
  tm send-keys -t t Enter
  wait_screen '^Type the definition; end it with Ctrl-Z, then Enter' 100 || fail "no hint"
}
# Types the line $1 and Enter; the echo with the number $2 must follow at once.
type_line() {
  tm send-keys -t t -l "$1"
  tm send-keys -t t Enter
  wait_screen "^ +$2 $1\$" 50 || {
    fail "line $2 was not echoed after its Enter"
    return 1
  }
}

# --- A definition typed at the console after an empty first answer: what is
# typed shows as it is typed, Backspace takes back a character, each line is
# echoed with its number as soon as Enter is pressed, and Ctrl-Z then Enter
# ends it.
start_typing typed_definition typed
typed_ok=1
tm send-keys -t t -l '~NAMX'
tm send-keys -t t BSpace
tm send-keys -t t -l 'E T2 t'
wait_screen '^~NAME T2 t$' 50 || { fail "what is typed does not show"; typed_ok=0; }
tm send-keys -t t Enter
wait_screen '^   1 ~NAME T2 t$' 50 || { fail "no echo of line 1 after Enter"; typed_ok=0; }
type_line '~FIELDS' 2 && type_line 'A N' 3 && type_line '~END' 4 || typed_ok=0
tm send-keys -t t C-z
wait_screen '^\^Z$' 50 || { fail "Ctrl-Z does not show as ^Z"; typed_ok=0; }
tm send-keys -t t Enter
if check_status 0 && [ "$typed_ok" = 1 ]; then
  if ! screen | grep -q '^Paradox Table(s) Generation Completed$'; then fail "no completion line"
  elif screen | grep -q 'Invalid Command'; then fail "a line was misread"
  elif ! grep -q T2TblName "$work/typed.ptd" 2>/dev/null; then fail "typed.ptd lacks table T2"
  else pass; fi
fi
rm -f "$work/typed.ptd"

# --- A typed definition answers each line when it is entered: a faulty
# field line is told before the next line is typed, and a typed ~EOF ends
# the run without another line or Ctrl-Z.
start_typing typed_definition_answers_at_once atonce
typed_ok=1
type_line '~NAME Bad b' 1 && type_line '~FIELDS' 2 && type_line 'Wrong X' 3 || typed_ok=0
wait_screen 'Processing Field Wrong: Invalid type code' 50 ||
  { fail "the fault of line 3 not told when the line was entered"; typed_ok=0; }
tm send-keys -t t -l '~END'
tm send-keys -t t Enter
wait_screen '^   4 SKIPPING  --->  ~END$' 50 || { fail "the flush did not take line 4"; typed_ok=0; }
type_line '~NAME Good g' 5 && type_line '~FIELDS' 6 && type_line 'Id N' 7 &&
  type_line '~END' 8 && type_line '~EOF' 9 || typed_ok=0
if check_status 0 && [ "$typed_ok" = 1 ]; then
  if ! grep -q GoodTblFldCntC "$work/atonce.ptd" 2>/dev/null; then fail "atonce.ptd lacks table Good"
  elif grep -q BadTbl "$work/atonce.ptd"; then fail "the faulty table was written"
  else pass; fi
fi
rm -f "$work/atonce.ptd"

# --- Ctrl-D in a typed definition neither ends it nor shows as a control:
# it is left out of the line, as at the prompts.
start_typing typed_ctrl_d_left_out ctrld
typed_ok=1
type_line '~NAME D d' 1 && type_line '~FIELDS' 2 || typed_ok=0
tm send-keys -t t -l 'A'
tm send-keys -t t C-d
tm send-keys -t t -l ' N'
tm send-keys -t t Enter
wait_screen '^   3 A N$' 50 || { fail "Ctrl-D was kept in the line"; typed_ok=0; }
tm send-keys -t t C-d
tm send-keys -t t Enter
wait_screen '^   4$' 50 || { fail "Ctrl-D alone did not give an empty line 4"; typed_ok=0; }
type_line '~END' 5 || typed_ok=0
tm send-keys -t t C-z
tm send-keys -t t Enter
if check_status 0 && [ "$typed_ok" = 1 ]; then
  if screen | grep -q '♦'; then fail "Ctrl-D is shown as a control character"
  elif ! grep -q 'DTblFldCntC  = 1 ' "$work/ctrld.ptd" 2>/dev/null; then
    fail "ctrld.ptd lacks table D with its one field"
  else pass; fi
fi
rm -f "$work/ctrld.ptd"

# --- Esc while a definition is typed ends the run as Esc does in a run on a
# file: the table being typed is neither written nor reported.
start_typing typed_definition_esc typedesc
typed_ok=1
type_line '~NAME E e' 1 && type_line '~FIELDS' 2 && type_line 'A N' 3 || typed_ok=0
tm send-keys -t t -l '~EN'
tm send-keys -t t Escape
if check_status 0 && [ "$typed_ok" = 1 ]; then
  if ! screen | grep -q '^Paradox Table(s) Generation Completed$'; then fail "no completion line"
  elif screen | grep -q 'Unexpected End-of-File'; then fail "the open table was reported"
  elif grep -q ETblName "$work/typedesc.ptd" 2>/dev/null; then fail "the open table was written"
  else pass; fi
fi
rm -f "$work/typedesc.ptd"

# --- Ctrl-C while a definition is typed ends the run with 255.
start_typing typed_definition_ctrl_c typedbreak
type_line '~NAME C c' 1
tm send-keys -t t -l '~FIE'
tm send-keys -t t C-c
if check_status 255; then
  if ! screen | grep -q '\^C$'; then fail "no ^C on the screen"
  elif [ -e "$work/typedbreak.ptd" ]; then fail "a declaration file was left"
  else pass; fi
fi

# --- A name outside the allowed characters: the report in light red, the
# list of characters in brown; the definition file is not there (2).
start invalid_character ""
wait_screen 'Enter Input  File Path/Name:' 100 || fail "no input prompt"
tm send-keys -t t -l my-cust
tm send-keys -t t Enter
wait_screen 'Enter Output File Path/Name:' 100 || fail "no output prompt"
tm send-keys -t t Enter
if check_status 2; then
  colours=$(screen -e)
  if ! screen | grep -qF -- 'my-cust*** Invalid Character in File Path\Name ***'; then
    fail "no report after the red echo"
  elif ! screen | grep -qF -- "-->$dos\\MY-CUST,<--"; then fail "no name in the report"
  elif ! screen | grep -qF "Output File Path: $dos\\MY-CUST.PTD"; then fail "no derived name"
  elif ! grep -qE "$esc\[91mmy-cust\*\*\* Invalid Character" <<<"$colours"; then
    fail "the report is not light red: $(grep -a 'Invalid' <<<"$colours" | cat -v)"
  elif ! grep -qE "$esc\[33mAllowable characters are" <<<"$colours"; then
    fail "the list is not brown: $(grep -a 'Allowable' <<<"$colours" | cat -v)"
  elif ! screen | grep -q '^Runtime error 002 at '; then fail "no runtime error 002"
  else
    pass
  fi
fi

# --- Esc stops a long run in an orderly way.
start esc_stops_the_run "long.pdf esc.ptd"
wait_screen '^ *[0-9]+ ' 100 || fail "nothing echoed"
sleep 0.3
tm send-keys -t t Escape
if check_status 0; then
  last=$(last_echo)
  if ! screen | grep -q '^Paradox Table(s) Generation Completed$'; then fail "no completion line"
  elif [ -z "$last" ] || [ "$last" -ge "$total" ]; then fail "not stopped early (last line $last)"
  elif [ ! -s "$work/esc.ptd" ]; then fail "declaration file not closed"
  elif no_temporary_left; then pass; fi
fi

# --- Cursor, function, editing and plain keys do not stop it.
start other_keys_do_not_stop_the_run "long.pdf keys.ptd"
wait_screen '^ *[0-9]+ ' 100 || fail "nothing echoed"
for key in Up Down Left Right Home End PageUp PageDown IC DC F1 F5 F10 F12 x Enter Space BSpace; do
  tm send-keys -t t "$key"
  sleep 0.02
done
if check_status 0 1200; then
  last=$(last_echo)
  if [ "$last" != "$total" ]; then fail "stopped at line $last of $total"
  elif no_temporary_left; then pass; fi
fi

# --- Ctrl-C ends the run with 255 and shows ^C; the declaration file that
# was there stays as it was, and no temporary file is left.
printf 'old\r\n' >"$work/old.ptd"
start ctrl_c_ends_with_255 "long.pdf old.ptd"
wait_screen '^ *[0-9]+ ' 100 || fail "nothing echoed"
sleep 0.3
tm send-keys -t t C-c
if check_status 255; then
  if ! screen | grep -q '\^C$'; then fail "no ^C on the screen"
  elif screen | grep -q 'Generation Completed'; then fail "completion line after Ctrl-C"
  elif [ "$(cat "$work/old.ptd")" != $'old\r' ]; then fail "the old declaration file was changed"
  elif no_temporary_left; then pass; fi
fi

# --- Closing the console (the window goes) while the declaration file is
# being written ends the run; the old file stays and the temporary one goes.
printf 'old\r\n' >"$work/old.ptd"
start closing_the_console_keeps_the_old_file "long.pdf old.ptd"
for _ in $(seq 100); do
  compgen -G "$work/~old.ptd.*.tmp" >/dev/null && break
  sleep 0.05
done
if ! compgen -G "$work/~old.ptd.*.tmp" >/dev/null; then
  fail "no temporary file while the run writes"
else
  tm kill-server
  for _ in $(seq 30); do
    compgen -G "$work/~old.ptd.*.tmp" >/dev/null || break
    sleep 0.1
  done
  if [ "$(cat "$work/old.ptd")" != $'old\r' ]; then fail "the old declaration file was changed"
  elif no_temporary_left; then pass; fi
fi

# --- A definition file that is not there: runtime error 2.
start missing_file_is_error_2 "none out"
if check_status 2; then
  if ! screen | grep -q '^Runtime error 002 at '; then fail "no runtime error 002"
  elif ! screen | grep -qF '***** Input  File Not Found *****'; then fail "no not-found message"
  else pass; fi
fi

# --- A folder for a definition file: runtime error 21.
mkdir "$work/dir.pdf"
start directory_is_error_21 "dir out"
if check_status 21; then
  if ! screen | grep -q '^Runtime error 021 at '; then fail "no runtime error 021"
  elif no_temporary_left; then pass; fi
fi

# --- Lines of a DOS screen are shown whole: a line that holds a byte that
# is not UTF-8 is code page 437 throughout, even where a pair of its bytes
# would be valid UTF-8; a line of UTF-8 is itself.
printf '* \xc9\xcd\xcd\xcd\xcd\xbb\r\n* \xda\xc4\xc4\xbf \xc3\xc4\xb4\r\n* M\xc3\xbcller\r\n~EOF\r\n' >"$work/box.pdf"
LC_ALL=C.UTF-8 start dos_lines_shown_whole "box.pdf box.ptd"
if check_status 0; then
  missing=""
  for line in '   1 * ╔════╗' '   2 * ┌──┐ ├─┤' '   3 * Müller'; do
    screen | grep -qxF -- "$line" || missing="$missing [$line]"
  done
  if [ -n "$missing" ]; then fail "lines not shown whole:$missing"
  else pass; fi
fi

# --- With the screen redirected, an answer typed at the console is read in
# the console's own line mode: echoed, edited with Backspace, ended by Enter.
# (The keyboard's mode of its own once made each Enter a bare CR that ended
# nothing, and kept the typing from showing.)
# Waits up to $3 tenths of a second for the file $2 to hold the pattern $1.
wait_file() {
  local i
  for ((i = 0; i < $3; i++)); do
    [ -f "$2" ] && tr -d '\r' <"$2" | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
start answer_typed_with_the_screen_redirected "> shown.log" "stty susp undef; "
answer_ok=1
# The prompt goes to the log; the answer is typed once it stands there.
wait_file 'Enter Input  File Path/Name:' "$work/shown.log" 100 || fail "no input prompt in the log"
tm send-keys -t t -l 'custx'
tm send-keys -t t BSpace
wait_screen '^cust$' 100 || { fail "the answer does not show as typed"; answer_ok=0; }
tm send-keys -t t Enter
wait_file 'Enter Output File Path/Name:' "$work/shown.log" 100 || fail "no output prompt in the log"
tm send-keys -t t -l 'shown'
tm send-keys -t t Enter
if check_status 0 && [ "$answer_ok" = 1 ]; then
  if ! tr -d '\r' <"$work/shown.log" | grep -qxF "Input  File Path: $dos\\CUST.PDF"; then
    fail "the log lacks the name: $(grep -a Path "$work/shown.log" | head -2)"
  elif ! grep -q CUSTTblName "$work/shown.ptd" 2>/dev/null; then fail "shown.ptd lacks table CUST"
  else pass; fi
fi
rm -f "$work/shown.log" "$work/shown.ptd"

# --- CON as the definition: its lines are read in the console's own line
# mode, echoed by the console as they are typed and edited there, so a
# Backspace takes a character back instead of reaching the definition.
start con_definition_in_line_mode "CON typedcon.ptd" "stty susp undef; "
con_ok=1
wait_screen "Output File Path: .*TYPEDCON.PTD" 100 || { fail "no names shown"; con_ok=0; }
tm send-keys -t t -l '~NAME K1x'
tm send-keys -t t BSpace
tm send-keys -t t -l ' k'
wait_screen '^~NAME K1 k$' 50 || { fail "the line does not show as typed"; con_ok=0; }
tm send-keys -t t Enter
wait_screen '^   1 ~NAME K1 k$' 50 || { fail "no echo of line 1"; con_ok=0; }
for line in '~FIELDS' 'A N' '~END'; do
  tm send-keys -t t -l "$line"
  tm send-keys -t t Enter
done
wait_screen '^   4 ~END$' 50 || { fail "no echo of line 4"; con_ok=0; }
tm send-keys -t t C-z
tm send-keys -t t Enter
if check_status 0 && [ "$con_ok" = 1 ]; then
  if ! grep -q 'K1TblName' "$work/typedcon.ptd" 2>/dev/null; then fail "typedcon.ptd lacks table K1"
  elif grep -qa $'\x08' "$work/typedcon.ptd"; then fail "a Backspace reached the definition"
  else pass; fi
fi
rm -f "$work/typedcon.ptd"

# --- Ctrl-C at an answer typed in the console's line mode ends the run with
# 255, and nothing is written.
start ctrl_c_at_a_redirected_prompt "> stopped.log" "stty susp undef; "
wait_file 'Enter Input  File Path/Name:' "$work/stopped.log" 100 || fail "no input prompt in the log"
tm send-keys -t t -l 'cu'
wait_screen '^cu$' 100 || fail "the answer does not show as typed"
tm send-keys -t t C-c
# The console shows its own ^C, and the shell's EXIT= follows it on that row.
if ! wait_screen 'EXIT=' 600; then fail "the run did not end"
elif [ "$(screen | sed -n 's/.*EXIT=//p')" != 255 ]; then fail "exit status $(screen | sed -n 's/.*EXIT=//p')"
else
  if ! tr -d '\r' <"$work/stopped.log" | grep -q '\^C$'; then fail "no ^C in the log"
  elif ls "$work" | grep -qix 'cu\.ptd'; then fail "a declaration file was written"
  else pass; fi
fi
rm -f "$work/stopped.log"

# --- A path of 304 characters typed at the prompt opens that very file: the
# answer is taken up to the longest name, not cut at 126 characters.
deep="$(printf 'd%.0s' $(seq 140))/$(printf 'e%.0s' $(seq 140))"
mkdir -p "$work/$deep"
printf '~NAME L l\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$work/$deep/cust.pdf"
start long_answer_at_the_prompt ""
wait_screen 'Enter Input  File Path/Name:' 100 || fail "no input prompt"
tm send-keys -t t -l "$(tr / '\\' <<<"$deep")\\cust.pdf"
tm send-keys -t t Enter
wait_screen 'Enter Output File Path/Name:' 100 || fail "no output prompt"
tm send-keys -t t -l 'longans'
tm send-keys -t t Enter
if check_status 0; then
  if ! grep -q LTblName "$work/longans.ptd" 2>/dev/null; then fail "the long path's file was not read"
  else pass; fi
fi
rm -rf "$work/longans.ptd" "$work/${deep%%/*}"

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures case(s) failed"
[ "$failures" -eq 0 ]
