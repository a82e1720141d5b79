#!/usr/bin/env bash
# Runs the benchmarks and times whole processes: start-up of a headless run to the first frame
# of the main scene, and a scripted minute of play.
set -euo pipefail
build=${1:-build}
"$build/benchmarks" --benchmark_min_time=0.2 "${@:2}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The main scene's first frame comes 1 s (loader wait) + 0.2 s (fade) + a few frames after start.
printf 'wait 1.4\nquit\n' > "$tmp/start.txt"
echo
echo "whole process, headless start-up to the main scene (10 runs):"
start=$(date +%s%N)
for i in $(seq 10); do "$build/brixora" --headless --skip-tutorials --data-dir "$tmp/d$i" --script "$tmp/start.txt" >/dev/null 2>&1; done
end=$(date +%s%N)
echo "  $(( (end - start) / 10000000 )) ms per run"

# Whole-process figures in a real window under a virtual X server: idle cores, frame times in
# scripted play, launch to first frame against a bare SDL2 window, memory; gnome-mines beside
# them when installed. BRIXORA_COMPARE=/path/to/other/brixora measures an older build alongside.
if command -v Xvfb >/dev/null && command -v python3 >/dev/null; then
  echo
  python3 "$(dirname "$0")/measure.py" "$build" ${BRIXORA_COMPARE:+--compare "$BRIXORA_COMPARE"} ${BRIXORA_QUICK:+--quick}
fi
