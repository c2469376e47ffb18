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
# tools/mapconv/cities.txt, cities-world.txt and cities-usa.txt. See share/MAPS/README for sources
# and licences.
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
# A header value as the lists print it: its sign, or a blank.
signed() { case $1 in -*) printf '%s' "$1" ;; *) printf ' %s' "$1" ;; esac; }
# newlist NAME LAT LON RANGE AREA: starts MAPLIST.NAME with its first view.
newlist() {
  list="$work/MAPLIST.$1"
  : >"$list"
  crlf "$(signed "$2") ,Centre LAT of the first view.  DEFAULT list: move the cursor to your QTH"
  crlf "$(signed "$3") ,Centre LON of the first view (west positive)"
  crlf "$(signed "$4") ,Range of the first view"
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
    : >states.txt
    if [ -n "$states" ]; then gmt coast -R"$region" -D"$res" -N2 -M >states.txt; fi
    : >rivers.txt
    if [ -n "$rivers" ]; then gmt coast -R"$region" -D"$res" $rivers -M >rivers.txt; fi
  )
  "$conv" -R "$region" -p "$ppd" -c "$lat,$lon" -r "$range" -o "$maps/$name.MAP" \
    -l "$d/coast.txt:11:Coast" -l "$d/rivers.txt:3:Rivers:2" \
    -l "$d/states.txt:6:State borders:1.5" -l "$d/nation.txt:14:National borders" \
    -L "$cities" -t "$labels"
  crlf "$name,$lat,$lon,$range,$comment"
}
states=yes

# fit WEST/EAST/SOUTH/NORTH: prints the PPD, centre (longitude west positive) and range of a map
# of that region. PPD is the largest that fits the point codes; the range is the region's half
# size as the screen measures it (range / 57 degrees of latitude, range / (43 cos(lat)) of
# longitude), so the station picks the map only while everything the view shows lies inside it.
fit() {
  echo "$1" | awk -F/ '{
    w = $1; e = $2; s = $3; n = $4
    if (NF != 4 || w >= e || s >= n || w < -180 || e > 180 || s < -90 || n > 90) exit 1
    lat = (s + n) / 2; lon = -(w + e) / 2
    ppd = int(3598 / (e - w)); if (int(1798 / (n - s)) < ppd) ppd = int(1798 / (n - s))
    c = cos(lat * 3.14159265 / 180)
    r = (n - s) * 28.5; if ((e - w) * 21.5 * c > r) r = (e - w) * 21.5 * c
    printf "%d %s %s %d\n", ppd, text(lat), text(lon), int(r + 0.5)
  }
  # The text form both programs write: no trailing zeros, no 0 before the point.
  function text(v,  t) {
    t = sprintf("%.2f", v); sub(/0+$/, "", t); sub(/\.$/, "", t)
    sub(/^0\./, ".", t); sub(/^-0\./, "-.", t); if (t == "-0") t = "0"
    return t
  }'
}

# regional NAME WEST/EAST/SOUTH/NORTH COMMENT: a map of that region from both city lists. Below
# range 400: intermediate data with rivers; large cities labelled from 256, towns from 64. From
# 400 on (a country or continent): low data, the largest cities from 2048, large ones from 1024,
# towns from 128.
regional() {
  set -- "$1" "$2" "$3" $(fit "$2")
  [ $# -eq 7 ] || { echo "make-maps.sh: the region $2 is not WEST/EAST/SOUTH/NORTH" >&2; exit 2; }
  [ "$4" -ge 1 ] || { echo "make-maps.sh: the region $2 is too large for one map" >&2; exit 2; }
  if [ "$7" -lt 400 ]; then
    map "$1" i "$2" "$4" "$5" "$6" "$7" 20 "-I1 -I2 -I3" 512,256,256,256,64 "$3"
  else
    map "$1" l "$2" "$4" "$5" "$6" "$7" 2000 "" 2048,1024,1024,1024,128 "$3"
  fi
}

# covers NAME WEST/EAST/SOUTH/NORTH COMMENT: a regional map that the station draws for a view of
# range 128 (and any smaller one) centred anywhere in that area. The region is the area grown by
# what such a view needs around it: the range is 128 plus the area's half size in the pick rule's
# measure (60 per degree of latitude, 45 cos(lat) per degree of longitude, at the edge nearest the
# equator, where a degree of longitude counts most), plus 2 for the rounding of the centre; the
# region is then that range's half size as the screen measures it, about the area's centre.
covers() {
  region=$(echo "$2" | awk -F/ '{
    w = $1; e = $2; s = $3; n = $4
    if (NF != 4 || w >= e || s >= n || w < -180 || e > 180 || s < -90 || n > 90) exit 1
    rad = 3.14159265 / 180
    c = cos(s * rad); if (cos(n * rad) > c) c = cos(n * rad); if (s < 0 && n > 0) c = 1
    r = (n - s) * 30; if ((e - w) * 22.5 * c > r) r = (e - w) * 22.5 * c
    r += 128 + 2
    lat = (s + n) / 2; lon = (w + e) / 2
    a = r / 57; b = r / (43 * cos(lat * rad))
    printf "%.2f/%.2f/%.2f/%.2f\n", lon - b, lon + b, lat - a, lat + a
  }') || { echo "make-maps.sh: the area $2 is not WEST/EAST/SOUTH/NORTH" >&2; exit 2; }
  regional "$1" "$region" "$3"
}


# finish NAME: writes MAPLIST.NAME with its entries sorted largest range first (stable).
finish() {
  sed -n '1,/^\* BEGIN \*/p' "$list" >"$lists/MAPLIST.$1"
  sed '1,/^\* BEGIN \*/d' "$list" | sort -s -t, -k4,4nr >>"$lists/MAPLIST.$1"
}

# One map of any area, made as the shipped regional maps are (see fit and regional); every city
# of both lists inside the region is offered.
if [ "${1:-}" = "--area" ]; then
  [ $# -ge 3 ] || { echo "usage: make-maps.sh --area NAME WEST/EAST/SOUTH/NORTH [MAPS_DIR]" >&2; exit 2; }
  name=$(echo "$2" | tr a-z A-Z)
  area=$3
  case "$name" in *[!A-Z0-9]*|?????????*) echo "make-maps.sh: NAME is 1-8 letters or digits" >&2; exit 2 ;; esac
  set -- $(fit "$area")
  [ $# -eq 4 ] || { echo "make-maps.sh: the region is WEST/EAST/SOUTH/NORTH in degrees, east positive" >&2; exit 2; }
  [ "$1" -ge 1 ] || { echo "make-maps.sh: the region is too large for one map" >&2; exit 2; }
  [ "$4" -ge 140 ] || echo "make-maps.sh: a region this small is picked only at view ranges below $4; make it larger for 128" >&2
  allcities
  list=$work/list
  regional "$name" "$area" "$name"
  python3 "$here/checkmap.py" "$maps/$name.MAP"
  echo "Add this line to a map list in MAPLISTS (largest range first):"
  tr -d '\r' <"$list"
  exit 0
fi

# Both city lists in one, and any more lists named, each city once (a city in more than one is
# kept as the first list has it). The smaller towns of cities.txt (its rank 4) count as the towns
# of the other lists (rank 5): rank 4 there is a large regional city, labelled from range 256.
allcities() {
  awk -F, -v OFS=, '/^#/ || NF != 4 { next }
    FILENAME ~ /\/cities\.txt$/ && $4 == 4 { $4 = 5 }
    { k = tolower($1) "," int($2) } !seen[k]++' \
    "$here/cities.txt" "$here/cities-world.txt" "$@" >"$work/cities-all.txt"
  cities=$work/cities-all.txt
}

cities=$here/cities.txt
map USA      l -130/-60/20/56        49  38   96    1600 2000 ""             1024,512,256      "USA overview"

# The first regional maps label every city of the three lists: those of cities.txt as before
# (rank 4 from 64), and the towns of the states from 64 as well.
allcities "$here/cities-usa.txt"
map NENGLAND i -77.6/-63.4/39.9/47.8 225 43.8 70.5  220  20   "-I1 -I2 -I3"  256,256,128,64,64 "New England"
map PACNW    i -129.5/-114.5/42.6/50.4 225 46.5 122 220 20    "-I1 -I2 -I3"  256,256,128,64,64 "Pacific Northwest"
map TXGULF   i -101.4/-89.6/25.6/33.4 225 29.5 95.5 220  20   "-I1 -I2 -I3 -I4" 256,256,128,64,64 "Texas Gulf coast"
# The demo's map (its view is on Annapolis) keeps the labels of cities.txt alone: more town
# names there would cover the demo's stations.
cities=$here/cities.txt
map MIDATL   i -81.4/-70.6/35.8/42.2 280 39   76    180  20   "-I1 -I2 -I3"  256,256,128,64    "Chesapeake Bay and Mid-Atlantic"
allcities "$here/cities-usa.txt"
map SOCAL    i -122.3/-113.3/31.1/36.7 300 33.9 117.8 160 20  "-I1 -I2 -I3 -I4" 256,256,128,64,64 "Southern California"


# The USA list goes on with regional maps made by fit from their regions, both city lists and
# the towns of the states.
allcities "$here/cities-usa.txt"
regional ALASKA   -170/-130/51/71.5      "Alaska"
regional SCALASKA -154/-143/58.5/64      "Southcentral Alaska"
regional FLORIDA  -88/-79.5/24.3/31.2    "Florida"
regional COLORADO -109.5/-101.5/36/42    "Colorado"
regional ARIZONA  -115/-109/31.2/37.1    "Arizona"
regional NCAL     -124.5/-118/35.5/41    "Northern California"
regional CHICAGO  -91/-84.5/39.5/44.5    "Chicago and Lake Michigan"
regional PR       -69/-63/15.5/21        "Puerto Rico and the Virgin Islands"
regional HAWAII   -162/-153.5/17/23.5    "Hawaii"

# The lower 48 states: every place is inside the area of one of these maps (or of a smaller one
# above), so the station draws a regional map there at every view range up to 128. Small states
# share a map; Vermont and New Hampshire lie inside New England's.
covers WASH     -124.9/-116.9/45.5/49.05  "Washington"
covers OREGON   -124.65/-116.4/41.95/46.3 "Oregon"
covers IDNORTH  -117.3/-113.9/45.4/49.05  "Northern Idaho"
covers IDSOUTH  -117.3/-111/41.95/45.5    "Southern Idaho"
covers MTWEST   -116.1/-110.4/44.35/49.05 "Western Montana"
covers MTEAST   -110.5/-104/44.95/49.05   "Eastern Montana"
covers WYOMING  -111.1/-104/40.95/45.05   "Wyoming"
covers NVNORTH  -120.05/-114/38.4/42.05   "Northern Nevada"
covers NVSOUTH  -118.3/-114/35/38.5       "Southern Nevada"
covers UTAH     -114.1/-109/36.95/42.05   "Utah"
covers CANORTH  -124.45/-119.9/39.3/42.05 "California north of Sacramento"
covers CACENT   -123.1/-117.8/35.6/39.4   "Central California"
covers CASOUTH  -121/-114.1/32.5/35.8     "Southern California and Mojave"
covers AZSTATE  -114.85/-109/31.3/37.05   "Arizona"
covers COSTATE  -109.1/-102/36.95/41.05   "Colorado"
covers NMEXICO  -109.1/-103/31.3/37.05    "New Mexico"
covers TXPANH   -103.05/-99.9/34.2/36.55  "Texas Panhandle"
covers TXWEST   -106.7/-102/28.9/32.1     "West Texas"
covers TXNW     -103.1/-98.5/31.2/34.3    "Lubbock and Abilene"
covers TXNORTH  -98.6/-93.5/30.9/34.1     "North Texas"
covers TXCENT   -102/-96.5/28.3/31.3      "Central Texas"
covers TXSOUTH  -100.2/-96.9/25.8/28.9    "South Texas"
covers OKLAHOMA -103.05/-94.4/33.6/37.05  "Oklahoma"
covers KANSAS   -102.1/-94.55/36.95/40.05 "Kansas"
covers NEBRASKA -104.1/-95.3/39.95/43.05  "Nebraska"
covers SDAKOTA  -104.1/-96.4/42.45/45.99  "South Dakota"
covers NDAKOTA  -104.1/-96.5/45.9/49.05   "North Dakota"
covers MNNORTH  -97.25/-89.45/46.2/49.4   "Northern Minnesota"
covers MNSOUTH  -97.25/-91.2/43.45/46.3   "Southern Minnesota"
covers IOWA     -96.7/-90.1/40.35/43.55   "Iowa"
covers MISSOURI -95.8/-89.1/35.95/40.65   "Missouri"
covers ARKANSAS -94.65/-89.6/33/36.55     "Arkansas"
covers LOUISNA  -94.1/-88.8/28.9/33.05    "Louisiana"
covers WISCONS  -92.9/-86.2/42.45/47.35   "Wisconsin"
covers ILLINOIS -91.55/-87/36.95/42.55    "Illinois"
covers MIUPPER  -90.45/-83.5/45.1/48.3    "Upper Michigan"
covers MILOWER  -86.6/-82.1/41.65/45.9    "Lower Michigan"
covers INDIANA  -88.1/-84.75/37.75/41.8   "Indiana"
covers OHIO     -84.85/-80.5/38.4/42      "Ohio"
covers KENTUCKY -89.6/-81.95/36.45/39.15  "Kentucky"
covers TENN     -90.35/-81.6/34.95/36.7   "Tennessee"
covers MISSISS  -91.7/-88.05/30.15/35.05  "Mississippi"
covers ALABAMA  -88.5/-84.85/30.2/35.05   "Alabama"
covers GEORGIA  -85.65/-80.8/30.3/35.05   "Georgia"
covers FLNORTH  -87.65/-81.3/29/31.05     "Northern Florida"
covers FLSOUTH  -82.3/-79.95/24.5/27.3    "South Florida and the Keys"
covers FLCENT   -82.9/-80/27/29.8         "Central Florida"
covers SCAROL   -83.4/-78.5/32/35.25      "South Carolina"
covers NCAROL   -84.35/-75.4/33.8/36.6    "North Carolina"
covers VIRGINIA -83.7/-75.2/36.5/39.5     "Virginia"
covers WVA      -82.7/-77.7/37.15/40.65   "West Virginia"
covers MDDE     -79.5/-75/37.85/39.85     "Maryland and Delaware"
covers PENN     -80.55/-74.65/39.7/42.3   "Pennsylvania"
covers NJERSEY  -75.6/-73.85/38.7/41.45    "New Jersey"
covers NEWYORK  -79.8/-71.8/40.45/45.05   "New York"
covers CTRI     -73.75/-71.1/40.95/42.05  "Connecticut and Rhode Island"
covers MASS     -73.55/-69.9/41.2/42.9    "Massachusetts"
covers MAINE    -71.1/-66.9/43.05/47.5    "Maine"
# Alaska outside the Anchorage area: the interior road belt, both halves of the panhandle, and
# Kodiak Island (south of what the southcentral map holds at 64).
covers AKINT    -149.5/-142.5/63.2/65.1   "Fairbanks and the interior"
covers AKNPAN   -136/-132.6/56.6/59.6     "Juneau and the northern panhandle"
covers AKSPAN   -133.4/-131.2/54.9/56.6   "Ketchikan and the southern panhandle"
covers KODIAK   -154.9/-152/56.9/58.5     "Kodiak Island"
finish USA

# The world overview leaves first-level borders out: at its 9 PPD they come out as short
# disjoint pieces, and they would take budget from the coasts.
cities=$here/cities-world.txt
states=
newlist WLD 20 0 8192 "the whole world"
map WORLD    l -180/180/-80/84       9    2    0    8192 50000 ""            8192,2048,1024    "World overview"
finish WLD
wlist=$list

# Each area's list starts with the world overview, the station's fallback outside every map.
# arealist NAME LAT LON RANGE AREA: newlist, then the world overview's entry.
arealist() {
  newlist "$@"
  sed '1,/^\* BEGIN \*/d' "$wlist" >>"$list"
}

arealist EUR 50 -10 1024 "Europe"
map EUROPE   l -25/45/34/72          47   53  -10   1600 2000 ""             1024,512,256      "Europe"
states=yes
allcities
regional SCANDIN  4.5/31.5/54.5/71.2     "Scandinavia and Finland"
regional ITALY    6.5/19/36.5/47.2       "Italy"
regional UKIRE    -11/2.5/49.5/59.5      "Great Britain and Ireland"
regional FRANCE   -5.5/9/41.5/51.5       "France"
regional IBERIA   -10/4.5/35.8/44        "Spain and Portugal"
regional GERMANY  5.5/15.5/47/55.2       "Germany"
regional SCANDS   5/19.5/55/61           "Southern Scandinavia"
regional BENELUX  1.5/8.5/48.5/54.5      "Benelux"
regional ALPS     5.5/17/45.5/49         "Switzerland and Austria"
regional SGERMANY 6.5/14.5/46.5/51.5     "Southern Germany"
finish EUR

arealist AUS -26.5 -133.5 1024 "Australia"
regional AUSTRAL  112/155/-46/-7         "Australia"
regional NSW      141/154/-37.6/-28      "New South Wales"
regional SEQLD    148/154/-29/-22.5      "South-east Queensland"
regional VIC      140.9/150.5/-39.3/-33.9 "Victoria"
regional PERTH    113.5/119.5/-35.2/-29.5 "Perth and the south-west"
regional ADELAIDE 135/141/-38/-32.5      "Adelaide and South Australia"
finish AUS

arealist NZ -40.5 -172 512 "New Zealand"
regional NZ       164/180/-50/-31       "New Zealand"
regional NZNORTH  172.5/179/-41.8/-34.2  "North Island"
regional NZSOUTH  166/174.8/-47.5/-40.4  "South Island"
finish NZ

arealist JPN 37 -137.5 512 "Japan"
regional JAPAN    127/148/27/47          "Japan"
regional KANTO    136.5/143/33/39        "Kanto and Tokyo"
regional KANSAI   131.5/138/32/38        "Kansai and Osaka"
regional HOKKAIDO 139.5/146/41.2/45.7    "Hokkaido"
finish JPN

arealist CAN 55.75 96.5 1024 "Canada"
regional CANADA   -141/-52/41.5/70       "Canada"
regional ALBERTA  -117/-110/49/55        "Calgary and Edmonton"
regional SONT     -84.5/-74/41.5/47      "Southern Ontario"
regional BC       -128/-116/47.5/53      "South-west British Columbia"
regional QUEBEC   -76.5/-68.5/44.5/49.5  "Montreal and Quebec"
regional MARITIME -67.5/-59.5/43.3/48    "The Maritimes"
finish CAN

arealist SAM -21.5 58.5 2048 "South America"
regional SAMERICA -85/-32/-58/15         "South America"
regional SAOPAULO -50/-40.5/-26/-20.5    "Sao Paulo and Rio de Janeiro"
regional BUENOS   -62/-55/-38/-31.5      "Buenos Aires and Montevideo"
regional SANTIAGO -73.5/-68.5/-36/-30.5  "Santiago and Mendoza"
finish SAM

arealist AFR -25.25 -25.5 512 "southern Africa"
regional SAFRICA  10/41/-35.5/-15        "Southern Africa"
regional GAUTENG  25/31.5/-29/-23.5      "Johannesburg and Pretoria"
regional CAPE     16.5/22.5/-35.5/-30.5  "Cape Town and the Western Cape"
regional DURBAN   27.5/33/-32/-27        "Durban and KwaZulu-Natal"
finish AFR

for l in USA WLD EUR AUS NZ JPN CAN SAM AFR; do
  set -- "$maps"/*.MAP
  python3 "$here/checkmap.py" "$lists/MAPLIST.$l" "$@"
done
