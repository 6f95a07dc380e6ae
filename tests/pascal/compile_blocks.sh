#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compiles every declaration block that pdxdecl writes for the shipped
# examples and for the inputs of the golden cases, each block on its own,
# wrapped in a program that uses the stub unit, with fpc in Turbo Pascal
# mode and in Object Pascal mode; then each whole declaration file of more
# than one block as one program, so that an identifier declared by two
# blocks (Duplicate identifier) is caught too. Fails when any does not
# compile.
#   compile_blocks.sh PDXDECL SOURCE_DIR [FPC]
set -uo pipefail
# Each compilation runs in its own directory: the paths are made absolute.
tool=$(realpath "$1")
source_dir=$(realpath "$2")
fpc=${3:-fpc}

# The run directory's full path passes the tool's file-name check: capitals,
# digits and the underscore only.
work=$(mktemp -d /tmp/PDXPAS_XXXXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT

modes=(tp objfpc)
for mode in "${modes[@]}"; do
  mkdir -p "$work/unit_$mode"
  # fpc leaves its link scripts in the current directory: it runs in the work one.
  if ! (cd "$work" && "$fpc" -M"$mode" -FU"$work/unit_$mode" \
      "$source_dir/tests/pascal/pdxstub.pas" >"$work/stub_$mode.log" 2>&1); then
    echo "the stub unit does not compile with -M$mode:"
    cat "$work/stub_$mode.log"
    exit 1
  fi
done

inputs=()
for f in "$source_dir"/examples/*.pdf; do [ -f "$f" ] && inputs+=("$f"); done
for dir in "$source_dir"/tests/cases/*/; do
  [ -f "$dir/input.pdf" ] || continue
  # Only runs that complete write declarations.
  [ -f "$dir/expected.status" ] && [ "$(cat "$dir/expected.status")" != 0 ] && continue
  inputs+=("$dir/input.pdf")
done

blocks=0
files=0
failures=0
n=0
for input in "${inputs[@]}"; do
  n=$((n + 1))
  run="$work/run_$n"
  mkdir -p "$run"
  cp "$input" "$run/INPUT.PDF"
  if ! (cd "$run" && "$tool" INPUT.PDF OUT.PTD </dev/null >screen.txt 2>&1); then
    echo "FAIL: pdxdecl ended with a non-zero status on $input"
    failures=$((failures + 1))
    continue
  fi
  # A block runs from its start banner to its end banner; the empty lines
  # around it belong to no declaration.
  awk -v dir="$run" '
    /^\{--- Start / { count++; file = dir "/block_" count ".inc"; inside = 1 }
    inside { print > file }
    /^\{--- End / { inside = 0; close(file) }
  ' "$run/OUT.PTD"
  starts=$(grep -c '^{--- Start ' "$run/OUT.PTD")
  ends=$(grep -c '^{--- End ' "$run/OUT.PTD")
  if [ "$starts" != "$ends" ]; then
    echo "FAIL: $input: $starts start banners but $ends end banners"
    failures=$((failures + 1))
    continue
  fi
  pieces=("$run"/block_*.inc)
  [ "$starts" -gt 1 ] && pieces+=("$run/OUT.PTD")
  for block in "${pieces[@]}"; do
    [ -f "$block" ] || continue
    for mode in "${modes[@]}"; do
      program="$run/$(basename "$block" .inc)_$mode.pas"
      { printf 'program Block;\n\nuses PdxStub;\n\n'
        cat "$block"
        printf '\nbegin\nend.\n'; } >"$program"
      if ! (cd "$run" && "$fpc" -M"$mode" -Cn -vew -Fu"$work/unit_$mode" -FU"$run" \
          "$program" >"$program.log" 2>&1); then
        echo "FAIL: $(basename "$block" .inc) of $input does not compile with -M$mode:"
        grep -E 'Error|Fatal' "$program.log" | head -n 5
        failures=$((failures + 1))
      fi
      if [ "$block" = "$run/OUT.PTD" ]; then
        files=$((files + 1))
      else
        blocks=$((blocks + 1))
      fi
    done
  done
done

echo "$blocks block compilations and $files whole-file compilations from ${#inputs[@]} definition files, $failures failed"
[ "$blocks" -gt 0 ] || { echo "FAIL: no block was compiled"; exit 1; }
[ "$failures" -eq 0 ]
