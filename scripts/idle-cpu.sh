#!/bin/sh
# What an idle station costs (not part of the test command): the whole program on the real clock
# with the demo's configuration and a TNC on a TCP listener that says nothing, for SECONDS after a
# 5-s start. Prints the processor time it took (user + system, from /proc/PID/stat) as a share of
# one core, its peak and final resident memory and its thread count.
#
# Usage: scripts/idle-cpu.sh [headless|window] [SECONDS]
#   window runs it under xvfb-run (a software display); headless passes --headless.
# BUILD=DIR picks the build directory (default build/).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
MODE=${1:-headless}
SECS=${2:-60}
WORK=$(mktemp -d /tmp/trelvane-idle-XXXXXX)
trap 'kill "$LISTENER" 2>/dev/null || true; rm -rf "$WORK"' EXIT
"$ROOT/scripts/make-install-dir.sh" "$WORK/inst" --demo
# A TNC that is connected and silent: it reads what the station writes and sends nothing.
python3 - "$WORK/port" <<'PY' &
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
c, _ = s.accept()
while c.recv(4096):
    pass
PY
LISTENER=$!
while [ ! -s "$WORK/port" ]; do sleep 0.1; done
echo "COM1=tcp:127.0.0.1:$(cat "$WORK/port")" > "$WORK/inst/PORTS.CFG"
cd "$WORK/inst"
if [ "$MODE" = window ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/trelvane" >/dev/null 2>&1 &
else
  "$BUILD/trelvane" --headless >/dev/null 2>&1 &
fi
RUNNER=$!
# xvfb-run starts the program as its child: find it.
PID=""
for _ in $(seq 100); do
  PID=$(pgrep -n -x trelvane -P "$RUNNER" 2>/dev/null || true)
  [ "$MODE" = headless ] && PID=$RUNNER
  [ -n "$PID" ] && break
  sleep 0.1
done
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
sleep 5
T0=$(ticks)
sleep "$SECS"
T1=$(ticks)
HZ=$(getconf CLK_TCK)
awk -v a="$T0" -v b="$T1" -v hz="$HZ" -v s="$SECS" -v m="$MODE" \
  'BEGIN { printf "%s: %.2f s of processor time in %d s = %.3f %% of a core\n", m, (b - a) / hz, s, 100 * (b - a) / hz / s }'
grep -E '^(VmHWM|VmRSS|Threads)' "/proc/$PID/status" | tr -s ' \t' ' '
kill "$PID" 2>/dev/null || true
wait "$RUNNER" 2>/dev/null || true
