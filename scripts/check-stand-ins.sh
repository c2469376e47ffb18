#!/bin/sh
# Fails when a weak stand-in has a real definition beside it: a weak function that another object
# defines normally never runs, so it is dead code that only looks alive.
# Usage: scripts/check-stand-ins.sh OBJECT...
set -eu
[ $# -gt 0 ] || { echo "usage: $0 OBJECT..." >&2; exit 2; }
dead=$(nm --defined-only "$@" 2>/dev/null | awk '
  $2 == "T" { strong[$3] = 1 }
  $2 == "W" { weak[$3] = 1 }
  END { for (s in weak) if (s in strong) print s }' | sort)
if [ -n "$dead" ]; then
  echo "Weak stand-ins with a real definition beside them (delete the stand-in):"
  echo "$dead" | c++filt | sed 's/^/  /'
  exit 1
fi
echo "No weak stand-in has a real definition beside it."
