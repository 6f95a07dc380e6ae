#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test that needs PROGRAM, or reports it skipped (77) where PROGRAM is
# not installed, so that ctest lists it as skipped rather than passed.
#   needs_program.sh PROGRAM COMMAND [ARG...]
program=$1
shift
if ! command -v "$program" >/dev/null; then
  echo "$program is not installed: skipped"
  exit 77
fi
exec "$@"
