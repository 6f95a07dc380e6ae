#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs lintian on a Debian package and fails on any error, and on any warning
# whose tag is not listed, with its reason, in lintian_allowed.txt beside this
# script. Prints lintian's whole report, information tags included.
#   lintian_check.sh PACKAGE.deb
set -euo pipefail
deb=$1
allowed=$(dirname "$0")/lintian_allowed.txt
command -v lintian >/dev/null || { echo "lintian is not installed (apt-get install lintian)" >&2; exit 1; }

# With --fail-on none a status other than 0 means lintian could not check.
status=0
report=$(lintian --fail-on none --display-info "$deb" 2>&1) || status=$?
echo "$(lintian --version) on $(basename "$deb"):"
echo "${report:-(no tags)}"
[ $status -eq 0 ] || { echo "lintian: could not check $deb (status $status)" >&2; exit 1; }
# Tags that may stand, one a line, each followed by its reason.
listed=$(sed -n 's/^\([a-z0-9][a-z0-9+.-]*\)[[:space:]].*/\1/p' "$allowed")
failed=0
while IFS= read -r line; do
  [[ $line =~ ^([EWX]):\ [^:]+:\ ([a-z0-9+.-]+) ]] || continue
  level=${BASH_REMATCH[1]}
  tag=${BASH_REMATCH[2]}
  if [ "$level" = W ] && grep -qx "$tag" <<<"$listed"; then
    continue
  fi
  echo "lintian: not allowed: $line" >&2
  failed=1
done <<<"$report"
[ $failed -eq 0 ] && echo "lintian: no error, no warning beyond those listed"
exit $failed
