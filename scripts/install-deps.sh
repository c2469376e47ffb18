#!/bin/sh
# Installs the Debian packages Trelvane and Veldra need to build, run and test.
# Usage: scripts/install-deps.sh [--test]   (--test adds the test-only packages)
set -eu
PKGS="build-essential cmake ninja-build pkg-config libsdl2-dev zlib1g-dev libpng-dev console-setup-linux"
if [ "${1:-}" = "--test" ]; then
  PKGS="$PKGS libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth direwolf desktop-file-utils"
fi
MISSING=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || MISSING="$MISSING $p"
done
[ -z "$MISSING" ] && exit 0
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
echo "Installing:$MISSING"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $MISSING
