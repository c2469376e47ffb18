#!/bin/sh
# The station program's structure as its includes draw it, one folder of station/ to another.
#   scripts/include-graph.sh                 every folder arrow "from -> to (includes)", "<->"
#                                            where includes also run the other way
#   scripts/include-graph.sh ORDER...        the includes that run against ORDER (folder names,
#                                            lowest first), one a line; silent when none does
# Example: scripts/include-graph.sh state core stations symbols map gps weather messages dx tnc \
#            files decode program
set -eu
cd "$(dirname "$0")/.."
grep -rHo '^#include "station/[^"]*"' station | sed 's#:\#include "# #; s#"$##' | awk -v order="$*" '
  {
    split($1, a, "/"); split($2, b, "/")
    if (a[2] == b[2]) next
    n[a[2] " " b[2]]++
    file[a[2] " " b[2]] = file[a[2] " " b[2]] a[2] " -> " b[2] ":  " $1 " -> " $2 "\n"
  }
  END {
    if (order == "") {
      for (k in n) {
        split(k, p, " ")
        printf "%-9s -> %-9s %s (%d)\n", p[1], p[2], ((p[2] " " p[1]) in n) ? "<->" : "   ", n[k]
      }
      exit
    }
    m = split(order, o, " ")
    for (i = 1; i <= m; i++) rank[o[i]] = i
    for (k in n) {
      split(k, p, " ")
      if (!(p[1] in rank) || !(p[2] in rank)) { printf "not in the order: %s -> %s\n", p[1], p[2]; continue }
      if (rank[p[1]] < rank[p[2]]) printf "%s", file[k]
    }
  }' | sort
