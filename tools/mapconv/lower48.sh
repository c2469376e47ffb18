#!/bin/sh
# lower48.sh: writes tests/fixtures/lower48.txt, the places of the lower 48 states and the
# District of Columbia on a grid of 0.1 degree, for the test that the shipped map list draws a
# regional map everywhere there. Needs gmt and gmt-dcw (the state outlines of the Digital Chart
# of the World, used here only to tell which grid points lie inside a state).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/tests/fixtures/lower48.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"  # gmt leaves its gmt.history in the working directory

command -v gmt >/dev/null || { echo "lower48.sh: gmt not found (apt-get install gmt gmt-dcw)" >&2; exit 1; }

for s in AL AR AZ CA CO CT DC DE FL GA IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ \
         NM NV NY OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY; do
  gmt coast -EUS.$s -M -R-130/-60/20/55 >>"$work/states.txt"
done
awk 'BEGIN { for (i = 240; i <= 495; i++) for (j = 669; j <= 1248; j++) printf "-%.1f %.1f\n", j / 10, i / 10 }' >"$work/grid.txt"
gmt select "$work/grid.txt" -F"$work/states.txt" >"$work/inside.txt"

# One line a row of latitude: the latitude, then the runs of longitude inside, west end first,
# all in tenths of a degree with longitude west positive.
{
  echo "# The lower 48 states and DC on a 0.1 degree grid, made by tools/mapconv/lower48.sh from"
  echo "# the state outlines of the Digital Chart of the World (gmt-dcw)."
  echo "# LAT WEST-EAST ...: tenths of a degree, longitude west positive."
  awk '{ printf "%d %d\n", int($2 * 10 + ($2 < 0 ? -0.5 : 0.5)), int(-$1 * 10 + 0.5) }' "$work/inside.txt" |
    sort -k1,1n -k2,2nr |
    awk '
      $1 != row { if (row != "") { printf "%s%s %d-%d\n", row, runs, a, b }; row = $1; runs = ""; a = b = $2; next }
      $2 == b - 1 { b = $2; next }
      { runs = runs " " a "-" b; a = b = $2 }
      END { if (row != "") printf "%s%s %d-%d\n", row, runs, a, b }'
} >"$out"
echo "lower48.sh: $(grep -vc '^#' "$out") rows in $out"
