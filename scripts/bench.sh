#!/bin/sh
# Builds and runs the benchmarks (never part of the tests).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh" --test
cmake -S "$ROOT" -B "$ROOT/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVANE_TESTS=OFF >/dev/null
cmake --build "$ROOT/build-bench"
for b in "$ROOT"/build-bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
