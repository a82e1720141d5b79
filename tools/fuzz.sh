#!/usr/bin/env bash
# Builds every fuzz target (tools/fuzz/*Fuzz.cpp) with clang, libFuzzer and the address and UB
# sanitizers into build-fuzz/, then runs each for FUZZ_SECONDS (default 60) from its seeds:
#   ProgressFuzz   the progress file (decoder, whole load with rollback), the state parser, prefs.json
#   GameStateFuzz  every game's stored state: load, the game's own checks, a few frames of play
# Fails on any crash, sanitizer report or broken property.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXORA_FUZZ=ON \
  -DBRIXORA_TESTS=OFF -DBRIXORA_BENCH=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target ProgressFuzz GameStateFuzz

# Seeds of the progress target: the first byte picks the reader (0 decoder, 1 whole load,
# 2 game state, 3 prefs).
seeds="$out/seeds"
mkdir -p "$seeds/ProgressFuzz" "$seeds/GameStateFuzz" "$out/artifacts"
state='{"score":5,"topScore":9,"field":[0,2,4],"nextBricks":[2],"fieldSaves":[{"score":1,"field":[2,0,0],"nextBricks":[4]}],"isGameOver":false,"themeId":"","playCount":1}'
printf '\x00{\n    "diamons": 5000,\n    "gameOpenCount": 1\n}' > "$seeds/ProgressFuzz/progress"
printf '\x01{"diamons": 7, "gameOpenCount": 2}' > "$seeds/ProgressFuzz/load"
printf '\x02%s' "$state" > "$seeds/ProgressFuzz/state"
printf '\x03{\n  "Sfx_Brixora": 1,\n  "volume": 0.5,\n  "X2Blocks": "%s"\n}\n' "${state//\"/\\\"}" > "$seeds/ProgressFuzz/prefs"
# Saved states taken from real play, the first byte the game's GameName value.
cp "$root"/tools/fuzz/seeds/state/* "$seeds/GameStateFuzz/"

for target in ProgressFuzz GameStateFuzz; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$out/$target" -max_total_time="$seconds" -max_len=16384 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target-" "$corpus" "$seeds/$target"
done
echo "fuzz: no crash in ${seconds}s per target"
