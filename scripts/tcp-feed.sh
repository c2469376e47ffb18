#!/bin/sh
# Measurement (not part of the test command): the station on the real clock, headless, with its
# TNC on a tcp: port fed by tools/tcp-feed.py at RATE lines a second for SECONDS seconds. Prints
# the lines sent, the lines the station read (packetsHeard) and the bytes its input buffer lost.
#
# Usage: scripts/tcp-feed.sh [RATE] [SECONDS]   (default 2000 lines a second for 180 s)
# BUILD=DIR picks the build directory (default build/).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RATE=${1:-2000}
SECONDS_FED=${2:-180}
DELAY=10
if [ ! -x "$BUILD/trelvane" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  ninja -C "$BUILD" -j6 trelvane >/dev/null
fi
WORK=$(mktemp -d /tmp/trelvane-tcpfeed-XXXXXX)
FEEDER=
cleanup() {
  [ -n "$FEEDER" ] && kill "$FEEDER" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
"$ROOT/scripts/make-install-dir.sh" "$WORK/inst" --demo
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "COM1=tcp:127.0.0.1:$PORT" > "$WORK/inst/PORTS.CFG"
python3 "$ROOT/tools/tcp-feed.py" "$PORT" "$RATE" "$SECONDS_FED" "$DELAY" > "$WORK/feed.txt" &
FEEDER=$!
# The station connects at start-up: wait until the feeder listens.
i=0
until grep -q listening "$WORK/feed.txt" 2>/dev/null; do
  i=$((i + 1))
  [ $i -gt 500 ] && { echo "feeder did not start" >&2; exit 1; }
  sleep 0.01
done
RUN=$((DELAY + SECONDS_FED + 15))
/usr/bin/time -f "%M %e %U %S" -o "$WORK/time.txt" "$BUILD/trelvane" --headless --exit-after "$RUN" \
  --dump-state "$WORK/state" --seed 1 --dir "$WORK/inst" >/dev/null 2>&1 || true
wait "$FEEDER" || true
FEEDER=
sent=$(awk '/^sent/ {print $2}' "$WORK/feed.txt")
heard=$(awk '$1 == "packetsHeard" {print $2}' "$WORK/state/core.txt")
lost=$(awk '$1 == "tncInputLost" {print $2}' "$WORK/state/core.txt")
read -r peak wall user sys < "$WORK/time.txt"
echo "rate $RATE lines/s for $SECONDS_FED s over tcp: sent $sent, read $heard, input bytes lost ${lost:-?}"
echo "peak RSS $peak kB, wall $wall s, cpu user $user s sys $sys s"
