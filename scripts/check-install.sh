#!/bin/sh
# Installs a build into a temporary prefix and checks what an operator gets: the programs, the
# shipped tree, valid menu entries, a new installation directory made by --home and by --desktop
# (and kept as the operator left it by the next start), and the Debian package with its contents
# and dependencies.
# Usage: scripts/check-install.sh BUILD_DIR
set -eu
BUILD=$(cd "$1" && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
run() { "$@" --headless --clock "2026-12-26 10:00:00" --exit-after 1 >/dev/null; }

cmake --install "$BUILD" --prefix "$TMP/pfx" >/dev/null
P=$TMP/pfx
for f in bin/trelvane bin/veldra share/trelvane/SYSTEM/Symbols.sys share/trelvane/MAPLISTS/MAPLIST.USA \
         share/applications/trelvane.desktop share/applications/veldra.desktop \
         share/icons/hicolor/scalable/apps/trelvane.svg share/icons/hicolor/scalable/apps/veldra.svg; do
  [ -e "$P/$f" ] || fail "not installed: $f"
done
[ ! -e "$P/share/trelvane/demo" ] || fail "the demo's files were installed"
desktop-file-validate "$P/share/applications/trelvane.desktop" "$P/share/applications/veldra.desktop"

# --home on a folder that does not exist yet makes the installation directory from the tree.
run "$P/bin/trelvane" --home "$TMP/home"
for f in SYSTEM/Symbols.sys SYSTEM/PORTS.TPL MAPS/USA.MAP MAPLISTS/MAPLIST.USA BAKS LOGS HSTS; do
  [ -e "$TMP/home/$f" ] || fail "--home did not make $f"
done

# --desktop uses $XDG_DATA_HOME/trelvane; a later start keeps what the operator changed and
# only brings back what is missing.
XDG_DATA_HOME=$TMP/xdg run "$P/bin/veldra" --desktop
D=$TMP/xdg/trelvane
[ -e "$D/MAPS/USA.MAP" ] || fail "--desktop did not make $D"
echo "operator's own" > "$D/MAPLISTS/MAPLIST.USA"
rm "$D/SYSTEM/CHARS.SYS"
XDG_DATA_HOME=$TMP/xdg run "$P/bin/trelvane" --desktop
[ "$(cat "$D/MAPLISTS/MAPLIST.USA")" = "operator's own" ] || fail "an operator's file was overwritten"
[ -e "$D/SYSTEM/CHARS.SYS" ] || fail "a missing file was not copied again"

# The package: its files and its dependencies.
(cd "$TMP" && cpack -G DEB -B "$TMP/pkg" --config "$BUILD/CPackConfig.cmake" >"$TMP/cpack.log" 2>&1) ||
  { cat "$TMP/cpack.log" >&2; fail "cpack failed"; }
DEB=$(ls "$TMP"/pkg/*.deb)
LIST=$(dpkg-deb -c "$DEB")
for f in ./usr/bin/trelvane ./usr/bin/veldra ./usr/share/trelvane/SYSTEM/Symbols.sys \
         ./usr/share/applications/trelvane.desktop; do
  echo "$LIST" | grep -q " $f\$" || fail "the package lacks $f"
done
DEPS=$(dpkg-deb -f "$DEB" Depends)
for d in libsdl2 libpng zlib1g console-setup-linux; do
  echo "$DEPS" | grep -q "$d" || fail "the package does not depend on $d: $DEPS"
done
echo "check-install: ok ($(basename "$DEB"))"
