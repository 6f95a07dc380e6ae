#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cross-built tool run under wine as a Windows user runs it, with its
# streams redirected: the command line, the names and the answers it gives.
# Each case works in a new folder of the C: drive made for this run (the
# test's own), which is removed at the end.
#
#   run_test.sh PDXDECL.EXE    (WINEPREFIX set, wineserver running)
set -u
exe=$1
: "${WINEPREFIX:?the wine prefix to run in}"
export WINEDEBUG=-all LC_ALL=C.UTF-8

root=$(mktemp -d "$WINEPREFIX/drive_c/pdxdecl-runs-XXXXXX") || exit 1
trap 'umount "$root/full" 2>/dev/null; rm -rf "$root"' EXIT
dos="C:\\$(basename "$root" | tr 'a-z' 'A-Z')"
failures=0
case_name=none

fail() {
  echo "FAIL $case_name: $*"
  failures=$((failures + 1))
}
pass() { echo "ok   $case_name"; }

# Runs the tool in the folder $root/$1 (made new) with the arguments after
# it; its standard output, standard error and status are in $out, $err and
# $status.
run_in() {
  local folder=$root/$1
  shift
  mkdir -p "$folder"
  (cd "$folder" && wine "$exe" "$@" >"$root/out" 2>"$root/err" </dev/null)
  status=$?
  out=$(cat "$root/out")
  err=$(cat "$root/err")
}

# --- "/?" gives the help, as --help does, and runs nothing.
case_name=slash_question_is_help
run_in help --help
help=$out
run_in help '/?'
if [ "$status" != 0 ]; then fail "exit status $status"
elif [ -z "$help" ] || [ "$out" != "$help" ]; then fail "not the --help text: $(head -c 200 <<<"$out")"
elif [ -n "$err" ]; then fail "standard error: $err"
elif [ -n "$(ls -A "$root/help")" ]; then fail "files made: $(ls -A "$root/help")"
elif grep -qE 'POSIX|terminal|DIR/NAME|/srv' <<<"$out"; then
  fail "the help speaks of another system: $(grep -E 'POSIX|terminal|DIR/NAME|/srv' <<<"$out")"
else pass; fi

# --- Names outside the ANSI code page open the files they name: the command
# line and the file calls are wide, and no best-fit letter stands in for one.
case_name=names_outside_the_code_page
mkdir -p "$root/names"
printf '~NAME Omega t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/names/Ωmega.pdf"
printf '~NAME Other t\r\n~FIELDS\r\nY N\r\n~END\r\n' >"$root/names/OMEGA.PDF"
run_in names Ωmega.pdf Ωout.ptd
if [ "$status" != 0 ]; then fail "exit status $status: $err"
elif ! grep -q OmegaTblName "$root/names/Ωout.ptd" 2>/dev/null; then
  fail "Ωout.ptd lacks the declarations of Ωmega.pdf: $(ls "$root/names" | tr '\n' ' ')"
elif [ -e "$root/names/Oout.ptd" ]; then fail "a best-fit name was written"
elif ! grep -qF "$dos\\NAMES\\ΩMEGA.PDF" <<<"$out"; then
  fail "the name is not shown as its characters: $(grep -a 'Path' <<<"$out" | head -2)"
else pass; fi

# --- Redirected, the lines of a quiet run hold the bytes of the definition
# and of the name as they are, as on POSIX, with CR LF line ends.
case_name=quiet_lines_redirected_are_bytes
mkdir -p "$root/quiet"
printf '~NAME T t\r\n~FIELDS\r\nGr\x94\xe1e Q\r\n~END\r\n' >"$root/quiet/größe.pdf"
run_in quiet -q größe.pdf größe.ptd
# Both names hold characters outside the allowed set, which a quiet run
# warns of; the warnings name the files as they were opened.
want=$(printf 'pdxdecl: größe.pdf: warning: Invalid Character in File Path\\Name\r\npdxdecl: größe.ptd: warning: Invalid Character in File Path\\Name\r\ngröße.pdf:3: error: Processing Field Gr\x94\xe1e: Invalid type code: the type is one of $ D N S A (table T skipped)\r\n' | od -An -tx1)
if [ "$status" != 0 ]; then fail "exit status $status"
elif [ "$(od -An -tx1 <"$root/err")" != "$want" ]; then fail "standard error: $(cat -v "$root/err")"
elif [ -n "$out" ]; then fail "standard output: $out"
else pass; fi

# --- NUL takes the declarations as given; the console, a printer or a
# serial line is refused before the definition is read (13, access denied).
mkdir -p "$root/devices"
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/devices/t.pdf"
case_name=nul_is_written_as_given
run_in devices -q t.pdf NUL
if [ "$status" != 0 ]; then fail "exit status $status: $err"
elif [ -n "$err" ]; then fail "standard error: $err"
elif [ "$(ls -A "$root/devices")" != t.pdf ]; then fail "files made: $(ls -A "$root/devices")"
else pass; fi
for device in CON con.ptd PRN AUX COM1 LPT1; do
  case_name="device_${device}_is_refused"
  run_in devices -q t.pdf "$device"
  if [ "$status" != 13 ]; then fail "exit status $status"
  elif [ "$err" != "pdxdecl: $device: Permission denied (Runtime error 013 at 0001:0020.)"$'\r' ]; then
    fail "standard error: $(cat -v <<<"$err")"
  elif [ "$(ls -A "$root/devices")" != t.pdf ]; then fail "files made: $(ls -A "$root/devices")"
  else pass; fi
done

# --- The definition file named as the declaration file is refused with the
# access error's status, and told as what it is.
case_name=definition_file_as_declaration_file
run_in devices -q t.pdf T.PDF
if [ "$status" != 13 ]; then fail "exit status $status"
elif [ "$err" != "pdxdecl: T.PDF: it is the definition file; the declarations need another name (Runtime error 013 at 0001:0020.)"$'\r' ]; then
  fail "standard error: $(cat -v <<<"$err")"
elif [ "$(ls -A "$root/devices")" != t.pdf ]; then fail "files made: $(ls -A "$root/devices")"
else pass; fi

# --- A --tables folder that is missing, or a file, is one line before any
# file is read or written, with the system's error number as the status.
for tables in nowhere:2:'No such file or directory' t.pdf:20:'Not a directory'; do
  IFS=: read -r dir number reason <<<"$tables"
  case_name="tables_folder_${dir}_is_refused_before_the_run"
  run_in devices --tables "$dir" t.pdf out.ptd
  if [ "$status" != "$number" ]; then fail "exit status $status"
  elif [ "$err" != "pdxdecl: $dir: $reason"$'\r' ]; then fail "standard error: $(cat -v <<<"$err")"
  elif [ -n "$out" ]; then fail "standard output: $out"
  elif [ "$(ls -A "$root/devices")" != t.pdf ]; then fail "files made: $(ls -A "$root/devices")"
  else pass; fi
done

# --- A network name is used as such, with either separator: no drive is
# put in front, and nothing is written on the C: drive in its place.
mkdir -p "$root/unc"
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/unc/t.pdf"
case_name=network_names_are_used_as_such
run_in unc '\\pdxnohost\share\t.pdf' '//pdxnohost/share/sub/../out'
screen=$(tr -d '\r' <<<"$out")
if [ "$status" != 2 ]; then fail "exit status $status"
elif ! grep -qxF 'Input  File Path: \\PDXNOHOST\SHARE\T.PDF' <<<"$screen"; then
  fail "the input name: $(grep -a 'Path' <<<"$screen" | head -1)"
elif ! grep -qxF 'Output File Path: \\PDXNOHOST\SHARE\OUT.PTD' <<<"$screen"; then
  fail "the output name: $(grep -a 'Output' <<<"$screen" | head -1)"
elif [ -n "$(find "$WINEPREFIX/drive_c" -maxdepth 1 -iname 'pdxnohost')" ]; then
  fail "a folder was made for the server on the C: drive"
else pass; fi

# --- A \\?\ name opens the file it names; the character check looks at the
# file's own name, not at the prefix.
case_name=question_mark_names_are_used_as_such
run_in unc "\\\\?\\$dos\\UNC\\t.pdf" out.ptd
if [ "$status" != 0 ]; then fail "exit status $status: $(tr -d '\r' <<<"$out" | tail -3)"
elif ! grep -qxF "Input  File Path: \\\\?\\$dos\\UNC\\T.PDF" <<<"$(tr -d '\r' <<<"$out")"; then
  fail "the name is not shown as such: $(grep -a 'Input' <<<"$out")"
elif grep -qF -- "Invalid Character" <<<"$out"; then fail "the prefix was checked"
elif ! grep -q TTblName "$root/unc/out.ptd" 2>/dev/null; then fail "no declarations in out.ptd"
else pass; fi

# --- A folder that takes no new file (a file system without a free inode)
# holding a writable old declaration file: the old file keeps its content
# until the run has completed, and then gets the whole new text, copied from
# the temporary folder; a stop mid-run, no room for the new text or no
# temporary file anywhere leaves it as it was. Needs a tmpfs mount (root).
full=$root/full
temp=$(winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')")
tables() {
  for t in $(seq 1 "$1"); do
    printf '~NAME T%d Table\r\n~INDEX ID\r\n~FIELDS\r\nID N Key\r\nCODE A 12 Code\r\n~END\r\n' "$t"
  done
}
# A new tmpfs of size $1 on $full holding old.ptd with the text of $2, and a
# file that takes its last inode.
full_folder() {
  umount "$full" 2>/dev/null
  mkdir -p "$full" && mount -t tmpfs -o "size=$1,nr_inodes=3" tmpfs "$full" 2>/dev/null || return 1
  cp "$2" "$full/old.ptd" && touch "$full/taken"
}
left_in_temp() { find "$temp" -maxdepth 1 -name '~old.ptd.*' -print; }
mkdir -p "$root/keep"
tables 3000 >"$root/keep/many.pdf"
printf '~EOF\r\n' >>"$root/keep/many.pdf"
printf 'PRECIOUS: the declarations of the run before\r\n' >"$root/keep/old.ptd"
run_in keep -q many.pdf many.ptd
case_name=full_folder_keeps_the_old_file_until_the_run_completes
if ! full_folder 64m "$root/keep/old.ptd"; then echo "skip $case_name: no tmpfs mount here"
else
  rm -f "$root/fifo" && mkfifo "$root/fifo"
  (cd "$full" && exec wine "$exe" -q - old.ptd <"$root/fifo" >"$root/out" 2>"$root/err") &
  pid=$!
  exec 7>"$root/fifo"
  head -c 200000 "$root/keep/many.pdf" >&7
  sleep 1
  cmp -s "$root/keep/old.ptd" "$full/old.ptd"
  mid=$?
  tail -c +200001 "$root/keep/many.pdf" >&7
  exec 7>&-
  wait "$pid"
  status=$?
  if [ "$mid" != 0 ]; then fail "mid-run the old file is $(stat -c %s "$full/old.ptd") bytes of other text"
  elif [ "$status" != 0 ]; then fail "exit status $status: $(cat "$root/err")"
  elif ! cmp -s "$root/keep/many.ptd" "$full/old.ptd"; then fail "old.ptd is not the new text"
  elif [ -n "$(left_in_temp)" ]; then fail "left in the temporary folder: $(left_in_temp)"
  else pass; fi

  case_name=full_folder_stopped_mid_run_keeps_the_old_file
  full_folder 64m "$root/keep/old.ptd"
  (cd "$full" && exec wine "$exe" -q - old.ptd <"$root/fifo" >"$root/out" 2>"$root/err") &
  pid=$!
  exec 7>"$root/fifo"
  head -c 200000 "$root/keep/many.pdf" >&7
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  exec 7>&-
  if ! cmp -s "$root/keep/old.ptd" "$full/old.ptd"; then
    fail "the old file is $(stat -c %s "$full/old.ptd") bytes of other text"
  elif [ -n "$(left_in_temp)" ]; then fail "left in the temporary folder: $(left_in_temp)"
  else pass; fi

  case_name=full_folder_without_room_keeps_the_old_file
  head -c 20000 /dev/urandom >"$root/keep/random.bin"
  full_folder 64k "$root/keep/random.bin"
  (cd "$full" && wine "$exe" -q "$dos\\KEEP\\MANY.PDF" old.ptd >"$root/out" 2>"$root/err" </dev/null)
  status=$?
  if [ "$status" != 101 ]; then fail "exit status $status: $(cat "$root/err")"
  elif ! cmp -s "$root/keep/random.bin" "$full/old.ptd"; then
    fail "the old file is $(stat -c %s "$full/old.ptd") bytes of other text"
  elif [ -n "$(left_in_temp)" ]; then fail "left in the temporary folder: $(left_in_temp)"
  else pass; fi

  case_name=no_temporary_file_anywhere_fails_before_reading
  full_folder 64m "$root/keep/old.ptd"
  wfull=$(winepath -w "$full")
  (cd "$full" && wine cmd /c "set TMP=$wfull&& set TEMP=$wfull&& $(winepath -w "$exe") -q $dos\\KEEP\\MANY.PDF old.ptd" \
    >"$root/out" 2>"$root/err" </dev/null)
  status=$?
  err=$(tr -d '\r' <"$root/err")
  if [ "$status" = 0 ] || [ "$status" = 101 ]; then fail "exit status $status"
  elif ! grep -qxF "pdxdecl: old.ptd: No space left on device (Runtime error 028 at 0001:0020.)" <<<"$err"; then
    fail "standard error: $err"
  elif ! cmp -s "$root/keep/old.ptd" "$full/old.ptd"; then
    fail "the old file is $(stat -c %s "$full/old.ptd") bytes of other text"
  else pass; fi
  umount "$full"
fi

# --- A new declaration file whose name leaves no room for a temporary name
# beside it is written in place; a run stopped mid-way leaves no part of it,
# and a run that completes leaves the whole text.
case_name=new_file_written_in_place_goes_with_a_stopped_run
long=$(printf 'x%.0s' $(seq 1 243)).ptd
mkdir -p "$root/long"
rm -f "$root/fifo" && mkfifo "$root/fifo"
(cd "$root/long" && exec wine "$exe" -q - "$long" <"$root/fifo" >"$root/out" 2>"$root/err") &
pid=$!
exec 7>"$root/fifo"
head -c 200000 "$root/keep/many.pdf" >&7
sleep 1
mid=$(ls -A "$root/long")
kill -TERM "$pid"
wait "$pid"
exec 7>&-
sleep 0.5
if [ -z "$mid" ]; then fail "nothing was written in place mid-run"
elif [ -n "$(ls -A "$root/long")" ]; then fail "left behind: $(ls -A "$root/long" | cut -c1-20)..."
else pass; fi
case_name=new_file_written_in_place_stays_when_the_run_completes
run_in long -q "$dos\\KEEP\\MANY.PDF" "$long"
if [ "$status" != 0 ]; then fail "exit status $status: $err"
elif ! cmp -s "$root/keep/many.ptd" "$root/long/$long"; then fail "the new file is not the whole text"
else pass; fi


# --- The character check looks at the file's own name alone: a \\?\ name
# or a folder with a blank passes --check and --strict; a name of its own
# outside the set is reported, and --check still does not fail for it.
case_name=check_looks_at_the_files_own_name
mkdir -p "$root/own/My Defs"
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/own/My Defs/cust.pdf"
printf '~NAME U u\r\n~FIELDS\r\nY N\r\n~END\r\n' >"$root/own/my-cust.pdf"
run_in own --check "\\\\?\\$dos\\OWN\\My Defs\\cust.pdf" "$dos\\OWN\\My Defs\\cust.pdf"
check_status=$status check_err=$err
run_in own -q --strict "My Defs\\cust" out
strict_status=$status strict_err=$err
run_in own --check my-cust.pdf
if [ "$check_status" != 0 ]; then fail "--check exit status $check_status: $check_err"
elif [ "$strict_status" != 0 ]; then fail "--strict exit status $strict_status: $strict_err"
elif [ "$status" != 0 ]; then fail "--check failed for the name my-cust.pdf: $status"
elif ! grep -qF 'pdxdecl: my-cust.pdf: warning: Invalid Character in File Path\Name' <<<"$err"; then
  fail "no report of the name my-cust.pdf: $err"
else pass; fi

# --- A drive alone, or with ".", names that drive's current folder: refused
# as a folder (21) before anything is read, as "." is; nothing is written
# one folder up.
case_name=a_drive_alone_is_its_current_folder
mkdir -p "$root/drive/sub"
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/drive/sub/cust.pdf"
drive_failed=""
for name in 'C:' 'c:.' 'C:.\'; do
  run_in drive/sub -q cust "$name"
  [ "$status" = 21 ] || drive_failed="$drive_failed [$name: $status]"
done
# Z: with its current folder set as cmd.exe keeps it, in its =Z: entry.
zdir="Z:$(tr / '\\' <<<"$root/drive")"
(cd "$root/drive/sub" && wine cmd /c "cd /d $zdir & cd /d $dos\\DRIVE\\SUB & $(winepath -w "$exe") -q cust Z:" \
  >"$root/out" 2>"$root/err" </dev/null)
[ "$?" = 21 ] || drive_failed="$drive_failed [Z:: $(cat "$root/err")]"
left=$(cd "$root" && find drive -type f ! -name cust.pdf)
if [ -n "$drive_failed" ]; then fail "not refused as a folder:$drive_failed"
elif [ -n "$left" ]; then fail "files written: $left"
else pass; fi

# --- Wildcards in the names of --describe and --check stand for the files of
# their folder that they match, letters of either case alike, in the order of
# their names without regard to case; a name that matches nothing stays as
# given, and fails as a missing file does.
case_name=wildcards_of_describe_and_check
mkdir -p "$root/wild/db" "$root/wild/defs/Asub.DB"
for name in Beta.DB alpha.db ACCT.DB notes.txt; do echo "not a table" >"$root/wild/db/$name"; done
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/wild/defs/one.pdf"
printf '~NAME U u\r\n~FIELDS\r\nY N\r\n~END\r\n' >"$root/wild/defs/Two.PDF"
printf '~NAME V v\r\n~FIELDS\r\nZ Q\r\n~END\r\n' >"$root/wild/defs/three.pdf"
run_in wild --describe 'db\A*.DB' 'db\Z*.db'
described=$(tr -d '\r' <<<"$err" | sed 's/: cannot be read:.*//')
want_described=$(printf '%s\n' 'pdxdecl: db\ACCT.DB' 'pdxdecl: db\alpha.db' 'pdxdecl: db\Z*.db')
run_in wild --check "$dos\\WILD\\DEFS\\*.pdf"
checked=$(tr -d '\r' <<<"$err")
check_status=$status
run_in wild --check 'defs\t?o.pdf'
if [ "$described" != "$want_described" ]; then fail "--describe read: $described"
elif [ "$check_status" != 1 ]; then fail "--check *.pdf exit status $check_status: $checked"
elif ! grep -qiF 'three.pdf:3: error' <<<"$checked"; then fail "three.pdf was not checked: $checked"
elif [ "$(grep -c . <<<"$checked")" != 1 ]; then fail "--check *.pdf: $checked"
elif [ "$status" != 0 ] || [ -n "$err" ]; then fail "--check t?o.pdf: $status $err"
else pass; fi

# --- A name longer than the tool holds is refused as too long before
# anything is read or written; the prompt takes an answer up to that length
# (here a path of 304 characters, which it once cut at 126).
case_name=names_too_long_and_long_answers
mkdir -p "$root/longname"
printf '~NAME T t\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/longname/cust.pd"
dots=$(printf '.\\%.0s' $(seq 2044))
run_in longname -q "${dots}cust.pdf" out
long_in=$status long_in_err=$err
run_in longname -q cust.pd "${dots}note.ptd"
long_out=$status long_out_err=$err
run_in longname --describe "${dots}CUST.DBX"
long_describe=$status long_describe_err=$err
deep="$(printf 'd%.0s' $(seq 140))\\$(printf 'e%.0s' $(seq 140))"
mkdir -p "$root/longname/$(tr '\\' / <<<"$deep")"
printf '~NAME L l\r\n~FIELDS\r\nX N\r\n~END\r\n' >"$root/longname/$(tr '\\' / <<<"$deep")/cust.pdf"
answer="$dos\\LONGNAME\\$deep\\cust.pdf"
(cd "$root/longname" && printf '%s\r\nanswer\r\n' "$answer" | wine "$exe" >"$root/out" 2>"$root/err")
answer_status=$?
left=$(cd "$root/longname" && ls -A | grep -vxE 'cust.pd|answer.ptd|d+')
if [ "$long_in" != 38 ] || ! grep -q 'too long' <<<"$long_in_err"; then
  fail "a definition name: $long_in $(tail -c 80 <<<"$long_in_err")"
elif [ "$long_out" != 38 ] || ! grep -q 'too long' <<<"$long_out_err"; then
  fail "a declaration name: $long_out $(tail -c 80 <<<"$long_out_err")"
elif [ "$long_describe" != 1 ] || ! grep -q 'cannot be read: .*too long' <<<"$long_describe_err"; then
  fail "--describe: $long_describe $(tail -c 80 <<<"$long_describe_err")"
elif [ -n "$left" ]; then fail "files written: $left"
elif [ "$answer_status" != 0 ]; then fail "the long answer: $answer_status $(cat "$root/err")"
elif ! grep -q LTblName "$root/longname/answer.ptd" 2>/dev/null; then fail "the long answer's file was not read"
else pass; fi

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures case(s) failed"
[ "$failures" -eq 0 ]
