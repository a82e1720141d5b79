#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -euo pipefail
pkgs=(cmake make g++ pkg-config libsdl2-dev libstb-dev nlohmann-json3-dev libfmt-dev zlib1g-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth clang libclang-rt-14-dev
      clang-format ccache desktop-file-utils appstream dpkg-dev lintian
      libcurl4-openssl-dev libsystemd-dev dbus-daemon python3 xdotool x11-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The downloaded archives are not needed once installed; a small CI disk needs the room.
"${sudo_cmd[@]}" apt-get clean
