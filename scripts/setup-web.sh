#!/usr/bin/env bash
# Installs what the browser build and its tests need, only what is missing: Debian's emscripten,
# Chromium and libstb-dev, Node.js with npm, and the test packages pinned in web/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."
pkgs=(emscripten chromium libstb-dev nlohmann-json3-dev cmake make)
command -v node >/dev/null || pkgs+=(nodejs)
command -v npm >/dev/null || pkgs+=(npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The downloaded archives are not needed once installed; a small CI disk needs the room.
  "${sudo_cmd[@]}" apt-get clean
fi
# The test packages, again only when the lock file changed since they were installed.
if ! cmp -s web/package-lock.json web/node_modules/.brixora-lock; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.brixora-lock
fi
