#!/usr/bin/env bash
# Builds the saved-data fuzzer with libFuzzer and the address and UB sanitizers into build-fuzz/
# and runs it for a bounded time (FUZZ_SECONDS, default 60). Fails on any crash or report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"

sources=(
  tools/fuzz/ProgressFuzz.cpp
  src/progress/GameState.cpp src/progress/GameSave.cpp
  src/progress/PlayerProgress.cpp src/progress/SaveFileDaveHandler.cpp
  src/engine/Log.cpp src/engine/Prefs.cpp src/engine/AtomicFile.cpp src/engine/DataFolder.cpp
)
echo "building $out/progress_fuzz"
(cd "$root" && clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -fno-omit-frame-pointer -I src $(pkg-config --cflags sdl2) "${sources[@]}" $(pkg-config --libs sdl2) \
  -o "$out/progress_fuzz")

# Seeds: the first byte picks the reader (0 decoder, 1 whole load, 2 game state, 3 prefs).
state='{"score":5,"topScore":9,"field":[0,2,4],"nextBricks":[2],"fieldSaves":[{"score":1,"field":[2,0,0],"nextBricks":[4]}],"isGameOver":false,"themeId":"","playCount":1}'
printf '\x00{\n    "diamons": 5000,\n    "gameOpenCount": 1\n}' > "$out/seeds/progress"
printf '\x01{"diamons": 7, "gameOpenCount": 2}' > "$out/seeds/load"
printf '\x02%s' "$state" > "$out/seeds/state"
printf '\x03{\n  "Sfx_Brixora": 1,\n  "volume": 0.5,\n  "X2Blocks": "%s"\n}\n' "${state//\"/\\\"}" > "$out/seeds/prefs"

UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
  "$out/progress_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" "$out/seeds"
echo "fuzz: no crash in ${seconds}s"
