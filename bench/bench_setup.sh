# SPDX-License-Identifier: MIT
# What the whole-process benchmarks share, sourced after `build` is set:
# the tool and the definition maker of that build (both must be built), a
# scratch folder (WORK, or a fresh one under /tmp named after $1, removed at
# the end), the wall clock and the median.
tool=$build/pdxdecl
maker=$build/bench/pdxdecl_make_definitions
for program in "$tool" "$maker"; do
  if [ ! -x "$program" ]; then
    echo "$program not found: build first (cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release && cmake --build $build -j)" >&2
    exit 2
  fi
done
if [ -n "${WORK:-}" ]; then
  work=$WORK
  mkdir -p "$work"
else
  work=$(mktemp -d "/tmp/pdxdecl-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

# Wall-clock microseconds.
now() { echo "${EPOCHREALTIME/./}"; }

# The median of the numbers given as arguments.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
