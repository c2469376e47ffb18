#!/bin/sh
# Installs what is missing, builds and runs every test: the unit and scenario tests, the same
# tests under the address and undefined-behaviour sanitizers, and a short pass of every fuzz target.
# Usage: scripts/test.sh            (FUZZ_SECONDS=N sets the time per fuzz target, default 20)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)
"$ROOT/scripts/install-deps.sh" --test

echo "== build and test"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j "$JOBS"
(cd "$ROOT/build" && ctest --output-on-failure -j "$JOBS")

echo "== sanitizer build and test"
cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVANE_SANITIZE=ON >/dev/null
cmake --build "$ROOT/build-asan" -j "$JOBS"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$JOBS")

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELVANE_FUZZ=ON -DTRELVANE_TESTS=OFF -DTRELVANE_BENCH=OFF >/dev/null
cmake --build "$ROOT/build-fuzz" -j "$JOBS"
"$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
echo "== all tests passed"
