// Costs of saved data: the progress file, game states with long undo stacks, prefs.json.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"
#include "support/TempDir.h"

namespace {
struct BenchDir {
    // Members are initialised in the order they are declared, so dir must stand above path, which
    // reads it.
    TempDir dir;
    std::string path = dir.path.string();
    BenchDir() { Log::SetQuiet(true); }
};

// An 8 x 8 board of large values with three upcoming bricks, `snapshots` undo steps deep.
GameState MakeState(int64_t snapshots) {
    GameState s;
    std::vector<int64_t> board(64);
    // Every third cell is 0 and the shift stays below 40, so no starting value exceeds 2^39: cell
    // 1 holds 2, cell 2 holds 4 * 2 = 8, cell 38 holds 2^38 * 2, and cell 40 starts over at 1.
    for (int i = 0; i < 64; ++i) board[i] = (int64_t(1) << (i % 40)) * (i % 3);
    s.SetNextBricks({2, 4, 8});
    for (int64_t i = 0; i < snapshots; ++i) {
        // One cell changes per step, walking round the 64 cells, so neighbouring snapshots never
        // hold the same board.
        board[i % 64] += 2;
        s.SetField(board);
        s.SetScore(i * 10);
        s.AddGameStateToSaveList();
    }
    // Needed at depth 0, where the loop does not run and the board would otherwise never be set.
    // At other depths it sets the last snapshot's board again.
    s.SetField(board);
    return s;
}

void BM_ProgressSave(benchmark::State& st) {
    BenchDir dir;
    SaveFileDaveHandler handler(dir.path, "data.dat", true);
    PlayerProgress record;
    record.ReadJson(Json{{"diamons", 123456}, {"gameOpenCount", 42}}, nullptr);
    for (auto _ : st) handler.Save(record);
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);

void BM_ProgressLoad(benchmark::State& st) {
    BenchDir dir;
    SaveFileDaveHandler handler(dir.path, "data.dat", true);
    PlayerProgress record;
    // One save up front gives Load a file to read; every timed pass then reads that same file.
    handler.Save(record);
    for (auto _ : st) benchmark::DoNotOptimize(handler.Load());
}
BENCHMARK(BM_ProgressLoad)->Unit(benchmark::kMicrosecond);

void BM_GameStateSerialize(benchmark::State& st) {
    GameState s = MakeState(st.range(0));
    // Declared outside the loop for the two reports after it. The state does not change between
    // passes, so the last length holds for each of them.
    size_t bytes = 0;
    for (auto _ : st) {
        std::string text = s.ToJsonText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    st.counters["bytes"] = double(bytes);
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_GameStateSerialize)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GameStateParse(benchmark::State& st) {
    const std::string text = MakeState(st.range(0)).ToJsonText();
    for (auto _ : st) {
        // A fresh state each pass, so no parse starts from the result of the one before. Building
        // and destroying it is part of the measured time.
        GameState s;
        benchmark::DoNotOptimize(s.FromJsonText(text, nullptr));
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_GameStateParse)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame that changed one game's state flushes prefs.json holding all six.
void BM_PrefsFlushSixStates(benchmark::State& st) {
    BenchDir dir;
    Prefs::Load(dir.path);
    const std::string text = MakeState(st.range(0)).ToJsonText();
    const char* ids[] = {"X2Blocks", "ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"};
    for (const char* id : ids) Prefs::SetString(id, text);
    int turn = 0;
    for (auto _ : st) {
        // The six states are set once and stay the same, so this counter is what makes each pass a
        // change to the prefs.
        Prefs::SetInt("turn", ++turn);
        benchmark::DoNotOptimize(Prefs::Flush());
    }
    st.counters["file_bytes"] = double(std::filesystem::file_size(dir.path + "/prefs.json"));
    Prefs::Load("");
}
BENCHMARK(BM_PrefsFlushSixStates)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// Start-up: reading prefs.json back with the six states in it.
void BM_PrefsLoadSixStates(benchmark::State& st) {
    BenchDir dir;
    Prefs::Load(dir.path);
    const std::string text = MakeState(st.range(0)).ToJsonText();
    for (const char* id : {"X2Blocks", "ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"})
        Prefs::SetString(id, text);
    // Puts the six states on disk before the timing starts, so that each timed load has the full
    // file to read.
    Prefs::Flush();
    for (auto _ : st) Prefs::Load(dir.path);
    Prefs::Load("");
}
BENCHMARK(BM_PrefsLoadSixStates)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
