// Main-thread time of one move's save at a given depth of the undo stack: the snapshot, the
// state handed to the preferences, and the end-of-frame hand-over (or, in builds without a
// writer thread, the write itself). Get11Blocks-sized snapshots, about 96 bytes each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#if __has_include("engine/SaveWriter.h")
#include "engine/SaveWriter.h"
#include "support/TempDir.h"
#define BRIXORA_WRITER_THREAD 1
#endif

namespace {
struct Folder {
    TempDir dir;
    std::string path = dir.path.string();
    Folder() { Log::SetQuiet(true); }
};

void EndOfFrame() {
#ifdef BRIXORA_WRITER_THREAD
    Prefs::Commit();
#else
    Prefs::FlushIfDirty();
#endif
}

void BM_MoveSave(benchmark::State& st) {
    Folder dir;
    Prefs::Load(dir.path);
    auto state = std::make_shared<GameState>();
    std::vector<int64_t> board(25);
    for (int64_t i = 0; i < st.range(0); ++i) {
        for (int k = 0; k < 25; ++k) board[k] = (i + k) % 9 + 1;
        state->SetField(board);
        state->SetScore(i * 3);
        state->AddGameStateToSaveList();
    }
    PlayerProgress progress;
    progress.SetGameState("Get11Blocks", state);
    progress.SaveGameState("Get11Blocks");
    Prefs::FlushIfDirty();
    int64_t move = st.range(0);
    for (auto _ : st) {
        state->AddGameStateToSaveList();
        board[move % 25] = move % 9 + 1;
        state->SetField(board);
        state->SetScore(++move * 3);
        progress.SaveGameState("Get11Blocks");
        EndOfFrame();
#ifdef BRIXORA_WRITER_THREAD
        // The disk is not what is measured: let the writer catch up outside the timing.
        st.PauseTiming();
        SaveWriter::WaitIdle();
        st.ResumeTiming();
#endif
    }
    Prefs::Load("");
}
BENCHMARK(BM_MoveSave)->Arg(0)->Arg(1000)->Arg(20000)->Arg(265000)->Unit(benchmark::kMillisecond);
}  // namespace
