#!/bin/sh
# make-maps.sh: regenerates the maps a new installation starts with.
#
#   tools/mapconv/make-maps.sh            writes share/MAPS/*.MAP and share/MAPLISTS/MAPLIST.USA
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
lists="$root/share/MAPLISTS"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

command -v gmt >/dev/null || { echo "make-maps.sh: gmt not found (apt-get install gmt gmt-gshhg-low)" >&2; exit 1; }

cmake -S "$here" -B "$work/build" >/dev/null
cmake --build "$work/build" >/dev/null
conv="$work/build/mapconv"
mkdir -p "$maps" "$lists"

# The map list is built alongside the maps, largest map first (the station draws the last entry
# that covers its view).
list="$work/MAPLIST.USA"
crlf() { printf '%s\r\n' "$1" >>"$list"; }
crlf ' 38 ,Centre LAT of the first view.  DEFAULT list: move the cursor to your QTH'
crlf ' 96 ,Centre LON of the first view (west positive)'
crlf ' 1024 ,Range of the first view'
crlf ' 0 ,Not used'
crlf 'Maps of the USA for a new installation, made by tools/mapconv/make-maps.sh.'
crlf 'Entries: file name, centre LAT, centre LON, range, comment.'
crlf '* BEGIN *'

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
    -L "$here/cities.txt" -t "$labels"
  crlf "$name,$lat,$lon,$range,$comment"
}

map USA      l -130/-60/20/56        49  38   96    1600 2000 ""             1024,512,256      "USA overview"
map NENGLAND i -77.6/-63.4/39.9/47.8 225 43.8 70.5  220  20   "-I1 -I2 -I3"  256,256,128,64    "New England"
map PACNW    i -129.5/-114.5/42.6/50.4 225 46.5 122 220 20    "-I1 -I2 -I3"  256,256,128,64    "Pacific Northwest"
map TXGULF   i -101.4/-89.6/25.6/33.4 225 29.5 95.5 220  20   "-I1 -I2 -I3 -I4" 256,256,128,64    "Texas Gulf coast"
map MIDATL   i -81.4/-70.6/35.8/42.2 280 39   76    180  20   "-I1 -I2 -I3"  256,256,128,64    "Chesapeake Bay and Mid-Atlantic"
map SOCAL    i -122.3/-113.3/31.1/36.7 300 33.9 117.8 160 20  "-I1 -I2 -I3 -I4" 256,256,128,64    "Southern California"

cp "$list" "$lists/MAPLIST.USA"
python3 "$here/checkmap.py" "$lists/MAPLIST.USA" "$maps"/*.MAP
