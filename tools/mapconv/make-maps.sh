#!/bin/sh
# make-maps.sh: regenerates the maps a new installation starts with.
#
#   tools/mapconv/make-maps.sh            writes share/MAPS/*.MAP and share/MAPLISTS/MAPLIST.USA,
#                                         MAPLIST.EUR and MAPLIST.WLD
#   tools/mapconv/make-maps.sh --area NAME WEST/EAST/SOUTH/NORTH [MAPS_DIR]
#                                         one more map of any area (degrees, EAST positive), into
#                                         MAPS_DIR (default share/MAPS), and the line for its map list
#
# The generated files are kept in the repository; nothing in the build or the tests runs this
# script. To run it you need, besides cmake and a C++ compiler:
#
#   apt-get install gmt gmt-gshhg-low python3
#
# Data: coastlines, lake shores, rivers, national and state borders from GSHHG (the
# gmt-gshhg-low package holds its crude, low and intermediate resolutions; GSHHS shorelines and
# WDBII borders and rivers), cut out and written as text by `gmt coast -M`. City labels come from
# tools/mapconv/cities.txt. See share/MAPS/README for sources and licences.
#
# Each map is one row of the table below. Region: west/east/south/north in degrees with EAST
# positive (GMT's convention); mapconv turns it into the map's WEST-positive origin. The region of
# a regional map is the area in which the station can pick it: |dLat| * 60 + view range < range
# and |dLon| * 45 * cos(lat) + view range < range, widened to what the screen shows at that point
# (about range / 57 degrees of latitude and range / (43 cos(lat)) of longitude from the centre).
# PPD is chosen so that the region fits the point codes (3598 x 1798 dots).
#
# Colours (the station's feature switches act on some of them):
#   11 light cyan  coastline and large lake shores
#    3 cyan        rivers (hidden with the Water feature off)
#    6 brown       state and province borders (hidden with the Borders feature off)
#   14 yellow      national borders
# Every map is simplified to the station's limit of 3000 point entries; labels stay under 199.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
maps="$root/share/MAPS"
[ "${1:-}" = "--area" ] && [ -n "${4:-}" ] && maps=$4
lists="$root/share/MAPLISTS"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

command -v gmt >/dev/null || { echo "make-maps.sh: gmt not found (apt-get install gmt gmt-gshhg-low)" >&2; exit 1; }

cmake -S "$here" -B "$work/build" >/dev/null
cmake --build "$work/build" >/dev/null
conv="$work/build/mapconv"
mkdir -p "$maps" "$lists"

# Each map list is built alongside its maps, largest map first (the station draws the last entry
# that covers its view).
crlf() { printf '%s\r\n' "$1" >>"$list"; }
# newlist NAME LAT LON RANGE AREA: starts MAPLIST.NAME with its first view.
newlist() {
  list="$work/MAPLIST.$1"
  : >"$list"
  crlf " $2 ,Centre LAT of the first view.  DEFAULT list: move the cursor to your QTH"
  crlf " $3 ,Centre LON of the first view (west positive)"
  crlf " $4 ,Range of the first view"
  crlf ' 0 ,Not used'
  crlf "Maps of $5 for a new installation, made by tools/mapconv/make-maps.sh."
  crlf 'Entries: file name, centre LAT, centre LON, range, comment.'
  crlf '* BEGIN *'
}
newlist USA 38 96 1024 "the USA"

# map NAME RESOLUTION REGION PPD LAT LON RANGE MIN_AREA RIVERS LABEL_RANGES COMMENT
#   RESOLUTION  GSHHG resolution letter (l low, i intermediate)
#   MIN_AREA    islands and lakes smaller than this (km2) are left out
#   RIVERS      gmt coast -I classes ("" for none)
#   LABEL_RANGES label range for city ranks 1, 2, ...
map() {
  name=$1 res=$2 region=$3 ppd=$4 lat=$5 lon=$6 range=$7 area=$8 rivers=$9
  shift 9
  labels=$1 comment=$2
  d="$work/$name"
  mkdir -p "$d"
  (
    cd "$d"
    gmt coast -R"$region" -D"$res" -W -A"$area"/1/2 -M >coast.txt
    gmt coast -R"$region" -D"$res" -N1 -M >nation.txt
    gmt coast -R"$region" -D"$res" -N2 -M >states.txt
    : >rivers.txt
    if [ -n "$rivers" ]; then gmt coast -R"$region" -D"$res" $rivers -M >rivers.txt; fi
  )
  "$conv" -R "$region" -p "$ppd" -c "$lat,$lon" -r "$range" -o "$maps/$name.MAP" \
    -l "$d/coast.txt:11:Coast" -l "$d/rivers.txt:3:Rivers:2" \
    -l "$d/states.txt:6:State borders:1.5" -l "$d/nation.txt:14:National borders" \
    -L "$cities" -t "$labels"
  crlf "$name,$lat,$lon,$range,$comment"
}

# One map of any area: the centre is the region's, PPD the largest that fits the point codes,
# the range the region's half size in the station's unit plus the 128 of a regional view, the
# data intermediate with rivers below range 400, else low; every city of both lists is offered.
if [ "${1:-}" = "--area" ]; then
  [ $# -ge 3 ] || { echo "usage: make-maps.sh --area NAME WEST/EAST/SOUTH/NORTH [MAPS_DIR]" >&2; exit 2; }
  name=$(echo "$2" | tr a-z A-Z)
  area=$3
  case "$name" in *[!A-Z0-9]*|?????????*) echo "make-maps.sh: NAME is 1-8 letters or digits" >&2; exit 2 ;; esac
  set -- $(echo "$area" | awk -F/ '{
    w = $1; e = $2; s = $3; n = $4
    if (NF != 4 || w >= e || s >= n || w < -180 || e > 180 || s < -90 || n > 90) exit 1
    lat = (s + n) / 2; lon = -(w + e) / 2
    ppd = int(3598 / (e - w)); if (int(1798 / (n - s)) < ppd) ppd = int(1798 / (n - s))
    c = cos(lat * 3.14159265 / 180)
    r = (n - s) * 30; if ((e - w) * 22.5 * c > r) r = (e - w) * 22.5 * c
    printf "%d %.2f %.2f %d\n", ppd, lat, lon, int(r + 128.5)
  }') || { echo "make-maps.sh: the region is WEST/EAST/SOUTH/NORTH in degrees, east positive" >&2; exit 2; }
  [ "$1" -ge 1 ] || { echo "make-maps.sh: the region is too large for one map" >&2; exit 2; }
  cat "$here/cities.txt" "$here/cities-world.txt" >"$work/cities.txt"
  cities=$work/cities.txt
  list=$work/list
  if [ "$4" -lt 400 ]; then
    map "$name" i "$area" "$1" "$2" "$3" "$4" 20 "-I1 -I2 -I3" 256,128,64,32 "$name"
  else
    map "$name" l "$area" "$1" "$2" "$3" "$4" 2000 "" 1024,512,256,128 "$name"
  fi
  python3 "$here/checkmap.py" "$maps/$name.MAP"
  echo "Add this line to a map list in MAPLISTS (largest range first):"
  tr -d '\r' <"$list"
  exit 0
fi

cities=$here/cities.txt
map USA      l -130/-60/20/56        49  38   96    1600 2000 ""             1024,512,256      "USA overview"
map NENGLAND i -77.6/-63.4/39.9/47.8 225 43.8 70.5  220  20   "-I1 -I2 -I3"  256,256,128,64    "New England"
map PACNW    i -129.5/-114.5/42.6/50.4 225 46.5 122 220 20    "-I1 -I2 -I3"  256,256,128,64    "Pacific Northwest"
map TXGULF   i -101.4/-89.6/25.6/33.4 225 29.5 95.5 220  20   "-I1 -I2 -I3 -I4" 256,256,128,64    "Texas Gulf coast"
map MIDATL   i -81.4/-70.6/35.8/42.2 280 39   76    180  20   "-I1 -I2 -I3"  256,256,128,64    "Chesapeake Bay and Mid-Atlantic"
map SOCAL    i -122.3/-113.3/31.1/36.7 300 33.9 117.8 160 20  "-I1 -I2 -I3 -I4" 256,256,128,64    "Southern California"

cp "$list" "$lists/MAPLIST.USA"

# The world and Europe, with the cities of cities-world.txt.
cities=$here/cities-world.txt
newlist WLD 20 0 8192 "the whole world"
map WORLD    l -180/180/-80/84       9    2    0    8192 50000 ""            8192,2048,1024    "World overview"
cp "$list" "$lists/MAPLIST.WLD"
newlist EUR 50 -10 1024 "Europe"
map WORLD    l -180/180/-80/84       9    2    0    8192 50000 ""            8192,2048,1024    "World overview"
map EUROPE   l -25/45/34/72          47   53  -10   1600 2000 ""             1024,512,256      "Europe"
cp "$list" "$lists/MAPLIST.EUR"

for l in USA WLD EUR; do
  set -- "$maps"/*.MAP
  python3 "$here/checkmap.py" "$lists/MAPLIST.$l" "$@" >/dev/null
done
python3 "$here/checkmap.py" "$lists/MAPLIST.USA" "$maps"/*.MAP
