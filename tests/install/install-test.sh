#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop entry and the metainfo with Debian's
# tools and starts the installed binary headless, away from the source tree.
set -euo pipefail
build=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic --explain "$prefix/share/metainfo/$app_id.metainfo.xml"
for size in 48 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
test -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
test -s "$prefix/share/brixora/screenshots/main-menu.png"
test -s "$prefix/share/brixora/screenshots/x2blocks.png"

# The installed binary must find the installed assets, not the source tree's.
out=$(cd / && "$prefix/games/brixora" --version)
echo "$out" | grep -qx "assets: $prefix/games/../share/brixora/assets\|assets: $prefix/share/brixora/assets" || {
  echo "installed binary uses the wrong assets: $out"; exit 1; }
data=$(mktemp -d -p "$prefix")
printf 'wait 3\nclick AcceptButton\nwait 1\nquit\n' > "$prefix/run.txt"
(cd / && "$prefix/games/brixora" --headless --skip-tutorials --data-dir "$data" --script "$prefix/run.txt")
test -s "$data/prefs.json"
echo "install test: ok"
