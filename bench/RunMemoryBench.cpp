// Memory that one long run of play keeps: a Get11Blocks-sized game played N moves in one process,
// each move snapshotted, saved and handed to the writer as a frame would, then the heap and the
// process's PSS it has grown by. Not a timing: one iteration, the figures are the counters.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "support/TempDir.h"

namespace {
double HeapBytes() {
    malloc_trim(0);
    return double(mallinfo2().uordblks);
}

double PssBytes() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Pss:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            double kb = 0;
            fields >> kb;
            return kb * 1024;
        }
    return 0;
}

void BM_RunMemory(benchmark::State& st) {
    Log::SetQuiet(true);
    const int64_t moves = st.range(0);
    for (auto _ : st) {
        TempDir dir;
        Prefs::Load(dir.path.string());
        PlayerProgress progress;
        auto state = std::make_shared<GameState>();
        std::vector<int64_t> board(25);
        for (int k = 0; k < 25; ++k) board[k] = k % 9 + 1;
        state->SetField(board);
        progress.SetGameState("Get11Blocks", state);
        progress.SaveGameState("Get11Blocks");
        Prefs::Flush();
        const double heap0 = HeapBytes(), pss0 = PssBytes();
        for (int64_t i = 0; i < moves; ++i) {
            state->AddGameStateToSaveList();
            board[size_t(i % 25)] = (i + 3) % 9 + 1;
            state->SetField(board);
            state->SetScore(i * 3);
            progress.SaveGameState("Get11Blocks");
            // The end of a frame; the writer is let catch up now and then, as between moves.
            Prefs::Commit();
            if (i % 64 == 63) SaveWriter::WaitIdle();
            Prefs::DeliverWriteResults();
        }
        Prefs::Flush();
        Prefs::DeliverWriteResults();
        const double heap = HeapBytes() - heap0, pss = PssBytes() - pss0;
        st.counters["heap_MB"] = heap / 1e6;
        st.counters["heap_B_per_move"] = moves ? heap / double(moves) : 0;
        st.counters["pss_MB"] = pss / 1e6;
        // Undo all the way back: every snapshot still there, read back exactly.
        int64_t undone = 0;
        while (state->UndoGameState()) ++undone;
        if (undone != moves) st.SkipWithError("undo did not reach the first move");
        Prefs::Load("");
    }
}
BENCHMARK(BM_RunMemory)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
