#!/usr/bin/env bash
# What the whole-process bench (measure.py) runs beside the app: a virtual X server, xdotool for
# taps, and gnome-mines as the reference desktop game. Only the bench needs these; tests do not.
set -euo pipefail
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get install -y --no-install-recommends xvfb xdotool gnome-mines
