#!/bin/sh
# Makes a fresh installation directory from share/; with --demo, the demo's own files
# (configuration, ports file, monitor log) from share/demo/ go over it.
# Usage: scripts/make-install-dir.sh DIR [--demo]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=$1
mkdir -p "$DIR"
# Copy the tree without the demo folder; existing operator files (BAKS, LOGS, HSTS) stay.
(cd "$ROOT/share" && find . -path ./demo -prune -o -type f -print) | while read -r f; do
  mkdir -p "$DIR/$(dirname "$f")"
  cp "$ROOT/share/$f" "$DIR/$f"
done
if [ "${2:-}" = "--demo" ] && [ -d "$ROOT/share/demo" ]; then
  # The demo's backup (a busy afternoon, loaded by "/B") only where the operator has none yet:
  # the one the quit command wrote last time stays.
  (cd "$ROOT/share/demo" && find . -type f -print) | while read -r f; do
    case "$f" in ./BAKS/*) [ -e "$DIR/$f" ] && continue ;; esac
    mkdir -p "$DIR/$(dirname "$f")"
    cp "$ROOT/share/demo/$f" "$DIR/$f"
  done
fi
mkdir -p "$DIR/BAKS" "$DIR/LOGS" "$DIR/HSTS"
