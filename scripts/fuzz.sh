#!/bin/sh
# Runs every fuzz target of build-fuzz/ for SECONDS each (default 20) on its seed corpus.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_EACH=${1:-20}
found=0
for t in "$ROOT"/build-fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  found=1
  name=$(basename "$t" | sed 's/^fuzz_//')
  work="$ROOT/build-fuzz/corpus/$name"
  mkdir -p "$work" "$ROOT/build-fuzz/artifacts"
  seeds=""
  [ -d "$ROOT/fuzz/corpus/$name" ] && seeds="$ROOT/fuzz/corpus/$name"
  echo "-- fuzz $name (${SECONDS_EACH}s)"
  log="$ROOT/build-fuzz/$name.log"
  if ! "$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$ROOT/build-fuzz/artifacts/$name-" "$work" $seeds >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz target $name failed"
    exit 1
  fi
  tail -n 2 "$log"
done
[ $found = 1 ] || echo "no fuzz targets built"
