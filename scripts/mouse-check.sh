#!/bin/sh
# The mouse in a real window (not part of the test command): the station runs on a virtual X
# display (Xvfb) with the demo's maps and no TNC, and xdotool moves and clicks the pointer as an
# operator would: a move puts the map cursor under the pointer, a right click shows the zoom bar
# and a left click on its ".5" halves the range. The checks read the screen dump and the
# screenshot the run leaves; the screenshot is kept (OUT=FILE, default /tmp/mouse-check.png) for a look.
#
# Usage: scripts/mouse-check.sh     (needs Xvfb and xdotool; BUILD=DIR picks the build directory)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
WORK=$(mktemp -d /tmp/trelvane-mouse-XXXXXX)
XPID=""
cleanup() { [ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
"$ROOT/scripts/make-install-dir.sh" "$WORK/inst" --demo
: > "$WORK/inst/PORTS.CFG"
# A free display number, told by Xvfb itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XPID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.1; done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
cd "$WORK/inst"
"$BUILD/trelvane" --exit-after 14 --dump-screen screen.txt --screenshot shot.png >run.log 2>&1 &
APP=$!
WIN=$(xdotool search --sync --name Trelvane | head -1)
sleep 2
# The window shows the 640 x 350 page as a 4:3 picture, centred: a page point (X, Y) is at
# window pixel (OX + X * S, OY + Y * 480 / 350 * S) with S the picture's scale.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 640; if (h / 480 < s) s = h / 480
    printf "%d %d", (w - 640 * s) / 2 + x * s, (h - 480 * s) / 2 + y * 480 / 350 * s }'
}
xdotool mousemove --window "$WIN" $(at 320 175) click 3   # the zoom bar
sleep 1
xdotool mousemove --window "$WIN" $(at 300 175) click 1   # ".5": half the range
sleep 3
xdotool mousemove --window "$WIN" $(at 110 76)            # the cursor to page (110, 76)
wait "$APP" || true
cp shot.png "${OUT:-/tmp/mouse-check.png}"
fail=0
head -1 screen.txt | grep -q "Nmile  32" || { echo "FAIL: the range is not halved: $(head -1 screen.txt)"; fail=1; }
python3 - shot.png 110 76 <<'PY' || fail=1
# The map cursor is a yellow dot (colour 14) put by exclusive-or: look for colour-14-ish pixels
# (any colour with bit 3 and 14's bits changed) around the point.
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w, h = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h = struct.unpack(">II", body[:8])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride = zlib.decompress(idat), (w + 1) // 2
rows, prev = [], bytearray(stride)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 1] if i else 0
        b, c = prev[i], (prev[i - 1] if i else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px = lambda x, y: (rows[y][x // 2] >> (4 if x % 2 == 0 else 0)) & 15
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
hits = sum(px(x, y) == 14 for x in range(x0 - 4, x0 + 5) for y in range(y0 - 3, y0 + 4))
print("cursor pixels at (%d, %d): %d" % (x0, y0, hits))
sys.exit(0 if hits >= 10 else 1)
PY
[ "$fail" = 0 ] && echo "mouse check passed (screenshot: ${OUT:-/tmp/mouse-check.png})"
exit "$fail"
