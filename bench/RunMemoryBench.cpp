// Memory that one long run of play keeps: a Get11Blocks-sized game played N moves in one process,
// each move snapshotted, saved and handed to the writer as a frame would, then the heap and the
// process's PSS it has grown by. Not a timing: one iteration, the figures are the counters.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "games/colorrings/GameState_ColorRings.h"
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

// A board of ColorRings' size for its own undo list: nine cells of two places and the piece.
void SetRings(GameState& s, int64_t move) {
    auto* rings = dynamic_cast<GameState_ColorRings*>(&s);
    if (!rings) return;
    std::vector<ColorRingState> cells(9);
    for (int i = 0; i < 9; ++i) cells[size_t(i)].states = {int((move + i) % 5) - 1, int(move % 3)};
    rings->SetRings(cells);
    rings->SetNextRings({int(move % 4), -1});
}

template <typename State>
void BM_RunMemory(benchmark::State& st) {
    Log::SetQuiet(true);
    const int64_t moves = st.range(0);
    for (auto _ : st) {
        TempDir dir;
        Prefs::Load(dir.path.string());
        PlayerProgress progress;
        auto state = std::make_shared<State>();
        constexpr bool kBoard = std::is_same_v<State, GameState>;
        const char* id = kBoard ? "Get11Blocks" : "ColorRings";
        std::vector<int64_t> board(25);
        for (int k = 0; k < 25; ++k) board[k] = k % 9 + 1;
        if (kBoard) state->SetField(board);
        progress.SetGameState(id, state);
        progress.SaveGameState(id);
        Prefs::Flush();
        const double heap0 = HeapBytes(), pss0 = PssBytes();
        for (int64_t i = 0; i < moves; ++i) {
            state->AddGameStateToSaveList();
            board[size_t(i % 25)] = (i + 3) % 9 + 1;
            if (kBoard) state->SetField(board);
            SetRings(*state, i);
            state->SetScore(i * 3);
            progress.SaveGameState(id);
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
BENCHMARK(BM_RunMemory<GameState>)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
// With a game's own undo list beside the board snapshots.
BENCHMARK(BM_RunMemory<GameState_ColorRings>)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
