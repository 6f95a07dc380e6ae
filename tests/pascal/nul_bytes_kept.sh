#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A NUL byte in a field name reaches the compiled string: the declaration
# block of the golden case nul_in_quoted_name is compiled with fpc into a
# program that checks every byte of its field names against the names of the
# definition, padded to the name column, and runs it.
#   nul_bytes_kept.sh PDXDECL SOURCE_DIR [FPC]
set -uo pipefail
tool=$(realpath "$1")
source_dir=$(realpath "$2")
fpc=${3:-fpc}
work=$(mktemp -d /tmp/PDXNUL_XXXXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

cp "$source_dir/tests/cases/nul_in_quoted_name/input.pdf" INPUT.PDF
"$tool" INPUT.PDF OUT.PTD </dev/null >screen.txt 2>&1 || { echo "FAIL: pdxdecl failed"; exit 1; }
# The names as the definition holds them, padded to the widest (6), as
# Pascal character codes: what each compiled element must be.
expected=(
  "'ab'#0'cd '"
  "#0#0'lead'"
  "'end'#0'  '"
  "'o'''#0'   '"
  "'plain '"
)
{
  printf 'program NulKept;\n\nuses PdxStub;\n\n'
  cat OUT.PTD
  printf '\nconst\n  Want: array[1..5] of NameString = (\n'
  for i in "${!expected[@]}"; do
    sep=','
    [ "$i" -eq $((${#expected[@]} - 1)) ] && sep=''
    printf '    %s%s\n' "${expected[$i]}" "$sep"
  done
  printf '  );\nvar\n  i: Integer;\nbegin\n'
  printf '  for i := 1 to 5 do\n'
  printf '    if (Length(NulTblFldNames[i]) <> 6) or (NulTblFldNames[i] <> Want[i]) then\n'
  printf '    begin\n      WriteLn(%s, i);\n      Halt(1);\n    end;\n' "'field '"
  printf '  WriteLn(%s);\nend.\n' "'kept'"
} >nul_kept.pas
mkdir -p units
"$fpc" -Mobjfpc -FUunits "$source_dir/tests/pascal/pdxstub.pas" >stub.log 2>&1 ||
  { echo "FAIL: the stub unit does not compile"; cat stub.log; exit 1; }
"$fpc" -Mobjfpc -Fuunits -FUunits nul_kept.pas >build.log 2>&1 ||
  { echo "FAIL: the block does not compile"; grep -E 'Error|Fatal' build.log; exit 1; }
result=$(./nul_kept)
[ "$result" = kept ] || { echo "FAIL: a compiled name differs from its definition: $result"; exit 1; }
echo "NUL bytes in field names: kept in the compiled strings"
