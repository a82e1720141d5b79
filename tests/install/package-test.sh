#!/usr/bin/env bash
# Builds the .deb as `make package` does, checks it with lintian (no error, no warning), validates the
# metainfo it installs with appstreamcli and starts the packaged binary headless from where it landed.
set -euo pipefail
build=$1
app_id=$2
for tool in lintian appstreamcli dpkg-deb; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)

# Info and pedantic tags are reported but do not fail; errors and warnings do.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

# A build with debug information also gives the symbols package.
for ddeb in "$out"/*.ddeb; do
  [ -e "$ddeb" ] || continue
  dpkg-deb -c "$ddeb" | grep -q '/usr/lib/debug/\.build-id/.*\.debug$' || { echo "no symbols in $ddeb"; exit 1; }
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net --pedantic --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
test -x "$root/usr/games/brixora"
test -s "$root/usr/share/man/man6/brixora.6.gz"
test ! -e "$root/usr/share/brixora/assets/fonts"
data=$(mktemp -d -p "$out")
printf 'wait 3\nclick AcceptButton\nwait 1\nquit\n' > "$out/run.txt"
(cd / && "$root/usr/games/brixora" --headless --skip-tutorials --data-dir "$data" --script "$out/run.txt")
test -s "$data/prefs.json"
echo "package test: ok"
