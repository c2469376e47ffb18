#!/bin/sh
# Installs what is missing, builds, prepares a demo installation directory from share/ and
# starts trelvane there (a window when a display is present, headless otherwise), with "/B": the
# last backup (at first the shipped one of a busy afternoon) fills the map and the lists at once.
# Usage: scripts/demo.sh [DIR] [trelvane options...]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVANE_TESTS=OFF >/dev/null
cmake --build "$ROOT/build" --target trelvane veldra
DEMO=${1:-$ROOT/demo}
[ $# -gt 0 ] && shift
"$ROOT/scripts/make-install-dir.sh" "$DEMO" --demo
cd "$DEMO"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless for 60 simulated seconds; screen in $DEMO/screen.txt and screen.png"
  exec "$ROOT/build/trelvane" --headless --clock "$(date '+%Y-%m-%d %H:%M:%S')" --exit-after 60 \
    --dump-screen screen.txt --screenshot screen.png /B "$@"
fi
exec "$ROOT/build/trelvane" /B "$@"
