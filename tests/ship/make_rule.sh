#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The make rule of the manual page: make builds each declaration file from
# its definition, stops on a faulty definition with the fault's line on
# standard error, and does not take the faulty one's declaration file as
# made the next time.
#   make_rule.sh PDXDECL
set -uo pipefail
command -v make >/dev/null || { echo "make is not installed: skipped"; exit 77; }
tool=$(realpath "$1")
work=$(mktemp -d /tmp/PDXMAKE_XXXXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL: $*"; exit 1; }

printf '~NAME CUST Customers\r\n~FIELDS\r\nCUSTNO N Number\r\n~END\r\n' >cust.pdf
printf '~NAME ORDERS Orders\r\n~FIELDS\r\nORDERNO N\r\nNOTE A\r\n~END\r\n' >orders.pdf
printf '~NAME ITEMS Items\r\n~FIELDS\r\nITEMNO N\r\n~END\r\n' >items.pdf
# The rule as the manual page gives it, with the tool's path.
{
  printf '.DELETE_ON_ERROR:\n\n'
  printf 'all: cust.ptd orders.ptd items.ptd\n\n'
  printf '%%.ptd: %%.pdf\n\t%s -q --strict $< $@\n' "$tool"
} >Makefile

make all >out.log 2>err.log
status=$?
[ "$status" -ne 0 ] || fail "make went on past the faulty definition"
grep -qx 'orders.pdf:4: error: Processing Field NOTE: Invalid type code: A takes a length of 1 to 255 (table ORDERS skipped)' \
  err.log || fail "the fault line is not on standard error: $(cat err.log)"
grep -q 'orders.ptd' err.log || fail "make does not name the target that failed: $(cat err.log)"
grep -q 'pdxdecl\|Paradox' out.log && grep -q 'Generation Completed' out.log &&
  fail "the quiet run wrote on standard output: $(cat out.log)"
[ -f cust.ptd ] || fail "the good definition before it was not made"
grep -q 'CUSTTblFldCntC' cust.ptd || fail "cust.ptd holds no declarations"
[ ! -e orders.ptd ] || fail "the faulty definition's declaration file was kept as made"
[ ! -e items.ptd ] || fail "make went on to the next definition"

# The faulty definition stops the next build as well; mended, it is made.
make all >/dev/null 2>&1 && fail "a second make took the faulty definition as made"
printf '~NAME ORDERS Orders\r\n~FIELDS\r\nORDERNO N\r\nNOTE A 40\r\n~END\r\n' >orders.pdf
make all >out.log 2>err.log || fail "make failed on mended definitions: $(cat err.log)"
[ ! -s err.log ] || fail "a clean build wrote on standard error: $(cat err.log)"
[ -f orders.ptd ] && [ -f items.ptd ] || fail "the mended build did not make every file"
echo "make rule: stops on the faulty definition, builds the mended ones"
