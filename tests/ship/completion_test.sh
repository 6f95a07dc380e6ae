#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion offers what the tool takes at each word: the options as
# the first word, then definition files, then declaration files, each with
# the directories, and nothing after two names or after an option.
#   completion_test.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir sub 'two words' empty
touch CUST.DB orders.db cust.pdf ORDERS.PDF Mixed.Pdf notes.txt pdf cust.ptd ORDERS.PTD sub/inner.pdf sub/inner.ptd \
  'two words/a.pdf'

# shellcheck source=/dev/null
source "$completion"
[ "$(complete -p pdxdecl)" = "complete -F _pdxdecl pdxdecl" ] || {
  echo "pdxdecl is not bound to _pdxdecl"
  exit 1
}

failed=0
# expect "WORDS OF THE LINE" "EXPECTED REPLIES": the last word is the one
# being completed (empty after a trailing blank); replies sorted, one blank
# between them.
expect() {
  local line=$1 expected=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _pdxdecl
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ' -)
  if [ "$got" != "$expected" ]; then
    echo "'$line': got '$got', expected '$expected'"
    failed=1
  fi
}

expect "pdxdecl -" "-- --check --describe --help --paradox --quiet --strict --tables --version -h -q"
expect "pdxdecl --v" "--version"
expect "pdxdecl --s" "--strict"
expect "pdxdecl --p" "--paradox"
expect "pdxdecl --c" "--check"
# Nothing after an option that the tool answers at once.
expect "pdxdecl --help " ""
expect "pdxdecl -h " ""
expect "pdxdecl -qh " ""
expect "pdxdecl --version " ""
expect "pdxdecl --vers " ""
# Definitions in any letter case, and directories; not other files.
expect "pdxdecl " "Mixed.Pdf ORDERS.PDF cust.pdf empty sub two words"
expect "pdxdecl c" "cust.pdf"
expect "pdxdecl O" "ORDERS.PDF"
expect "pdxdecl sub/" "sub/inner.pdf"
expect "pdxdecl tw" "two words"
expect "pdxdecl nothing" ""
# Options do not count as names.
expect "pdxdecl -q --strict c" "cust.pdf"
# The second name is a declaration file, with or without options between.
expect "pdxdecl cust.pdf " "ORDERS.PTD cust.ptd empty sub two words"
expect "pdxdecl -q cust.pdf --strict c" "cust.ptd"
expect "pdxdecl cust.pdf sub/" "sub/inner.ptd"
# Options stand anywhere before "--"; after it every word is a name.
expect "pdxdecl cust.pdf --st" "--strict"
expect "pdxdecl -- -" ""
expect "pdxdecl -- cust.pdf " "ORDERS.PTD cust.ptd empty sub two words"
# --describe takes any number of table files (.db in any letter case).
expect "pdxdecl --d" "--describe"
expect "pdxdecl --describe " "CUST.DB empty orders.db sub two words"
expect "pdxdecl --describe CUST.DB orders.db " "CUST.DB empty orders.db sub two words"
expect "pdxdecl --describe -- o" "orders.db"
# Nothing after the two names.
expect "pdxdecl cust.pdf cust.ptd " ""
# --check takes definition files only, as many as are given.
expect "pdxdecl --check cust.pdf " "Mixed.Pdf ORDERS.PDF cust.pdf empty sub two words"
expect "pdxdecl cust.pdf --check ORDERS.PDF O" "ORDERS.PDF"
expect "pdxdecl --paradox cust.pdf " "ORDERS.PTD cust.ptd empty sub two words"
# --tables takes a directory, which is no file name of the run.
expect "pdxdecl --t" "--tables"
expect "pdxdecl --tables " "empty sub two words"
expect "pdxdecl --tables s" "sub"
expect "pdxdecl --tables sub " "Mixed.Pdf ORDERS.PDF cust.pdf empty sub two words"
expect "pdxdecl --tables=sub cust.pdf " "ORDERS.PTD cust.ptd empty sub two words"
expect "pdxdecl --check --tables sub cust.pdf " "Mixed.Pdf ORDERS.PDF cust.pdf empty sub two words"

[ $failed -eq 0 ] && echo "bash completion: all cases complete as expected"
exit $failed
