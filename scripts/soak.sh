#!/bin/sh
# Soak run (not part of the test command): the whole program, headless on the simulated clock,
# hears a busy channel through a script: port for simulated hours. Runs of different lengths get
# the same feed file and run side by side; the peak resident memory and the processor time of
# each run are printed beside the lines fed and the lines the station read. With every list
# bounded, a long run peaks where a short one does.
#
# A run on the simulated clock is the same every time, so the shorter runs are also the longer
# run's state at those hours: after each run, scripts/check-state.py checks the tables of its
# state dump (counts and ring positions in range, the lists in step, no name twice, no control
# character in any record, tracks within their bounds). The script fails when any check fails
# or a line was lost.
#
# Usage: scripts/soak.sh [RATE] [HOURS ...]
#   RATE   lines a second (default 100)
#   HOURS  simulated run lengths (default 0.25 0.5 1 2)
# BUILD=DIR picks the build directory (default build/, built when trelvane is missing there).
# JOBS=N runs at most N lengths at once (default 3). KEEP=1 keeps the work directory (printed).
# FEED=FILE takes the feed a kept earlier run of the same RATE wrote, instead of writing one.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RATE=${1:-100}
[ $# -gt 0 ] && shift
HOURS=${*:-0.25 0.5 1 2}
JOBS=${JOBS:-3}
if [ ! -x "$BUILD/trelvane" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  ninja -C "$BUILD" -j4 trelvane >/dev/null
fi
WORK=$(mktemp -d /tmp/trelvane-soak-XXXXXX)
if [ "${KEEP:-0}" = 1 ]; then echo "work directory: $WORK"; else trap 'rm -rf "$WORK"' EXIT; fi

# The feed: the lines of the generated afternoon log, re-timed to RATE lines a second, their
# sources taken in turn from 6760 callsigns so that the tables keep turning over. One file for
# the longest run; a shorter run stops reading it at its end.
LONGEST=$(echo "$HOURS" | tr ' ' '\n' | sort -g | tail -1)
if [ -n "${FEED:-}" ]; then
  ln -s "$(cd "$(dirname "$FEED")" && pwd)/$(basename "$FEED")" "$WORK/feed.txt"
else
python3 "$ROOT/tools/gen-monitor-log.py" --minutes 3000 --seed 11 > "$WORK/pool.log"
python3 - "$RATE" "$LONGEST" "$WORK/pool.log" > "$WORK/feed.txt" <<'EOF'
import sys
rate, hours, pool = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
lines = []
for l in open(pool, encoding="latin-1"):
    t, _, text = l.rstrip("\n").partition(" ")
    if ">" in text:
        lines.append(text.split(">", 1)[1])
calls = ["S%dX%s" % (j % 10, "".join(chr(65 + (j // 10 // 26 ** k) % 26) for k in range(2))) for j in range(6760)]
out = open(sys.stdout.fileno(), "w", encoding="latin-1", closefd=False)
n = int(rate * hours * 3600)
chunk = []
for i in range(n):
    chunk.append("%.4f %s>%s\n" % (10.0 + i / rate, calls[i % len(calls)], lines[i % len(lines)]))
    if len(chunk) >= 65536:
        out.write("".join(chunk))
        chunk.clear()
out.write("".join(chunk))
out.flush()
EOF
fi
FED_TOTAL=$(wc -l < "$WORK/feed.txt")
echo "feed: $FED_TOTAL lines at $RATE lines/s ($(du -hL "$WORK/feed.txt" | cut -f1))"

# One run of `h` simulated hours in its own installation directory; its figures go to result.txt.
soak_one() {
  h=$1
  dir="$WORK/run-$h"
  "$ROOT/scripts/make-install-dir.sh" "$dir" --demo >/dev/null
  echo "COM1=script:$WORK/feed.txt,out.txt" > "$dir/PORTS.CFG"
  secs=$(python3 -c "print(int($h * 3600))")
  fed=$(python3 -c "print(max(0, min($FED_TOTAL, int(($secs - 10.0) * $RATE) + 1)))")
  /usr/bin/time -f "%M %e %U %S" -o "$dir/time.txt" "$BUILD/trelvane" --headless --clock "2026-05-01 12:00:00" \
    --exit-after "$secs" --dump-state "$dir/state" --seed 1 --dir "$dir" >"$dir/run.log" 2>&1 || true
  read -r peak wall user sys < "$dir/time.txt"
  heard=$(awk '$1 == "packetsHeard" {print $2}' "$dir/state/core.txt")
  lost=$(awk '$1 == "tncInputLost" {print $2}' "$dir/state/core.txt")
  if python3 "$ROOT/scripts/check-state.py" "$dir/state" > "$dir/check.txt" 2>&1; then check=ok; else check=FAILED; fi
  printf '%8s %11s %11s %8s %10s %9s %9s %8s %s\n' "$h" "$fed" "${heard:-?}" "${lost:-?}" "$peak" "$user" "$sys" \
    "$wall" "$check" > "$dir/result.txt"
}

running=0
for h in $HOURS; do
  soak_one "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done
wait

printf '%8s %11s %11s %8s %10s %9s %9s %8s %s\n' hours fed read lost_B peak_kB user_s sys_s wall_s tables
status=0
for h in $HOURS; do
  dir="$WORK/run-$h"
  cat "$dir/result.txt"
  if ! grep -q ' ok$' "$dir/result.txt"; then
    sed 's/^/    /' "$dir/check.txt"
    status=1
  fi
  # Lines due in the last seconds may still wait in the station's buffer when the run ends.
  read -r hours fed heard lost _ < "$dir/result.txt"
  early=$(python3 -c "print(max(0, $fed - int(10 * $RATE)))")
  [ "$heard" -ge "$early" ] && [ "$heard" -le "$fed" ] && [ "$lost" = 0 ] || status=1
done
exit $status
