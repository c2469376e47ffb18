#!/bin/sh
# Soak run (not part of the test command): the whole program, headless on the simulated clock,
# hears a busy channel through a script: port for simulated hours. Runs of different lengths get
# the same feed file (so what the port holds of it is the same in every run); the peak resident
# memory of each run is printed beside the lines fed and the lines the station read. With every
# list bounded, a long run peaks where a short one does.
#
# Usage: scripts/soak.sh [RATE] [HOURS ...]
#   RATE   lines a second (default 100)
#   HOURS  simulated run lengths (default 0.25 0.5 1 2)
# BUILD=DIR picks the build directory (default build/, built when trelvane is missing there).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RATE=${1:-100}
[ $# -gt 0 ] && shift
HOURS=${*:-0.25 0.5 1 2}
if [ ! -x "$BUILD/trelvane" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  ninja -C "$BUILD" -j6 trelvane >/dev/null
fi
WORK=$(mktemp -d /tmp/trelvane-soak-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
"$ROOT/scripts/make-install-dir.sh" "$WORK/inst" --demo
echo "COM1=script:feed.txt,out.txt" > "$WORK/inst/PORTS.CFG"

# The feed: the lines of the generated afternoon log, re-timed to RATE lines a second, their
# sources taken in turn from 6760 callsigns so that the tables keep turning over.
LONGEST=$(echo "$HOURS" | tr ' ' '\n' | sort -g | tail -1)
python3 "$ROOT/tools/gen-monitor-log.py" --minutes 3000 --seed 11 > "$WORK/pool.log"
python3 - "$RATE" "$LONGEST" "$WORK/pool.log" > "$WORK/inst/feed.txt" <<'EOF'
import sys
rate, hours, pool = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
lines = []
for l in open(pool, encoding="latin-1"):
    t, _, text = l.rstrip("\n").partition(" ")
    if ">" in text:
        lines.append(text.split(">", 1)[1])
n = int(rate * hours * 3600)
out = sys.stdout
for i in range(n):
    call = "S%dX%s" % (i % 10, "".join(chr(65 + (i // 10 // 26 ** k) % 26) for k in range(2)))
    out.write("%.4f %s>%s\n" % (10.0 + i / rate, call, lines[i % len(lines)]))
EOF
FED_TOTAL=$(wc -l < "$WORK/inst/feed.txt")
echo "feed: $FED_TOTAL lines at $RATE lines/s ($(du -h "$WORK/inst/feed.txt" | cut -f1))"
printf '%8s %10s %10s %10s %12s %8s\n' hours fed read lost_B peak_kB wall_s
for h in $HOURS; do
  secs=$(python3 -c "print(int($h * 3600))")
  fed=$(python3 -c "print(max(0, min($FED_TOTAL, int(($secs - 10.0) * $RATE) + 1)))")
  rm -rf "$WORK/state"
  /usr/bin/time -f "%M %e" -o "$WORK/time.txt" "$BUILD/trelvane" --headless --clock "2026-05-01 12:00:00" \
    --exit-after "$secs" --dump-state "$WORK/state" --seed 1 --dir "$WORK/inst" >/dev/null 2>&1 || true
  read -r peak wall < "$WORK/time.txt"
  heard=$(awk '$1 == "packetsHeard" {print $2}' "$WORK/state/core.txt")
  lost=$(awk '$1 == "tncInputLost" {print $2}' "$WORK/state/core.txt")
  printf '%8s %10s %10s %10s %12s %8s\n' "$h" "$fed" "$heard" "${lost:-?}" "$peak" "$wall"
done
