#!/usr/bin/env bash
# Builds every fuzz target (tools/fuzz/*Fuzz.cpp) with clang, libFuzzer and the address and UB
# sanitizers into build-fuzz/, then runs each for FUZZ_SECONDS (default 60) from its seeds:
#   ProgressFuzz   the progress file (decoder, whole load with rollback), the state parser, prefs.json
#   GameStateFuzz  every game's stored state (as JSON, or as its journal): load, the game's own
#                  checks, a few frames of play
#   JournalFuzz    the journals and their copies: replay, mending, the start-up read of a folder
#   ReplayFuzz     replay files, replay links and the store of kept rounds
# Fails on any crash, sanitizer report or broken property.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXORA_FUZZ=ON \
  -DBRIXORA_TESTS=OFF -DBRIXORA_BENCH=OFF >/dev/null
targets="${FUZZ_TARGETS:-ProgressFuzz GameStateFuzz JournalFuzz ReplayFuzz}"
cmake --build "$out" -j "$jobs" --target $targets

# Seeds of the progress target: the first byte picks the reader (0 decoder, 1 whole load,
# 2 game state, 3 prefs).
seeds="$out/seeds"
mkdir -p "$seeds/ProgressFuzz" "$seeds/GameStateFuzz" "$seeds/JournalFuzz" "$seeds/ReplayFuzz" "$out/artifacts"
# A recorded round of X2Blocks (five launches), as a replay file.
cp "$root"/tools/fuzz/seeds/replay/* "$seeds/ReplayFuzz/"
state='{"score":5,"topScore":9,"field":[0,2,4],"nextBricks":[2],"fieldSaves":[{"score":1,"field":[2,0,0],"nextBricks":[4]}],"isGameOver":false,"themeId":"","playCount":1}'
printf '\x00{\n    "diamons": 5000,\n    "gameOpenCount": 1\n}' > "$seeds/ProgressFuzz/progress"
printf '\x01{"diamons": 7, "gameOpenCount": 2}' > "$seeds/ProgressFuzz/load"
printf '\x02%s' "$state" > "$seeds/ProgressFuzz/state"
printf '\x03{\n  "Sfx_Brixora": 1,\n  "volume": 0.5,\n  "X2Blocks": "%s"\n}\n' "${state//\"/\\\"}" > "$seeds/ProgressFuzz/prefs"
# Saved states taken from real play, the first byte the game's GameName value.
cp "$root"/tools/fuzz/seeds/state/* "$seeds/GameStateFuzz/"
# The same states as journals (one save: a head, its list entries, the closing record), for the
# game-state target's journal mode and, with a copy beside them, for the journal target.
python3 - "$root/tools/fuzz/seeds/state" "$seeds" <<'PY'
import os, sys, zlib
src, seeds = sys.argv[1], sys.argv[2]
def record(tag, key, payload):
    prefix = b"%s %s %d " % (tag, key, len(payload))
    return prefix + b"%08x\n" % zlib.crc32(payload, zlib.crc32(prefix)) + payload + b"\n"
for name in sorted(os.listdir(src)):
    data = open(os.path.join(src, name), "rb").read()
    journal = record(b"H", b"-", data[1:]) + record(b"C", b"-", b"")
    open(os.path.join(seeds, "GameStateFuzz", name + "-journal"), "wb").write(bytes([data[0] | 0x80]) + journal)
    open(os.path.join(seeds, "JournalFuzz", name), "wb").write(journal + b"\n=====\n" + journal)
PY

for target in $targets; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$out/$target" -max_total_time="$seconds" -max_len=16384 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target-" "$corpus" "$seeds/$target"
done
echo "fuzz: no crash in ${seconds}s per target"
