#!/bin/sh
# Prepares a headless whole-program intake run: an installation directory (the demo's
# configuration) whose TNC is a script: port fed with every line of a corpus (one monitor line a
# line) at RATE lines a simulated second from 5 s on, and prints the command that runs it, so the
# same run can be timed or profiled as a whole process. The simulated clock moves only while the
# program waits, so the run does all the work of the corpus as fast as the machine allows.
# Usage: scripts/ingest-bench.sh CORPUS DIR [RATE] [TRELVANE_BIN]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CORPUS=$1
DIR=$2
RATE=${3:-1000}
BIN=${4:-$ROOT/build/trelvane}
"$ROOT/scripts/make-install-dir.sh" "$DIR" --demo >/dev/null
printf 'COM1=script:in.txt\n' > "$DIR/PORTS.CFG"
# "SECONDS TEXT\r", backslashes escaped for the port.
# (In an awk replacement "\\\\" is one backslash, so the doubling is left to sed: a line ending in
# a backslash would otherwise run into the next one.)
sed 's/\\/\\\\/g' "$CORPUS" | awk -v rate="$RATE" '{ printf "%.3f %s\\r\n", 5 + NR / rate, $0 }' > "$DIR/in.txt"
END=$(awk -v rate="$RATE" 'END { printf "%d", 10 + NR / rate }' "$CORPUS")
echo "cd '$DIR' && '$BIN' --headless --clock '2026-05-01 14:00:00' --exit-after $END --dump-state state --dump-screen screen.txt"
