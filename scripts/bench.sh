#!/bin/sh
# Builds and runs the benchmarks (never part of the tests).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh" --test
cmake -S "$ROOT" -B "$ROOT/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVANE_TESTS=OFF >/dev/null
cmake --build "$ROOT/build-bench"
# A large corpus of monitor lines (about ten days of a busy area) for the intake benchmark.
CORPUS="$ROOT/build-bench/corpus.log"
[ -f "$CORPUS" ] || python3 "$ROOT/tools/gen-monitor-log.py" --minutes 15000 --seed 5 > "$CORPUS"
for b in "$ROOT"/build-bench/bench_*; do
  [ -x "$b" ] || continue
  case "$b" in
    *bench_intake) "$b" --corpus="$CORPUS" "$@" ;;
    *) "$b" "$@" ;;
  esac
done
