// Opening the statistics panel over 1000 recorded rounds of every game: the file read (cold, as
// the first open after a launch) or already in memory, the figures, the chart's layout and the
// first frame drawn with the panel on screen.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "history/RoundHistory.h"
#include "history/StatisticsPanelUI.h"
#include "shell/GameRegistry.h"
#include "shell/StatisticsButtonUI.h"
#include "support/TempDir.h"

namespace {
using BenchApp::Frames;

void BM_OpenStatisticsPanel(benchmark::State& st) {
    const bool cold = st.range(0) != 0;
    const TempDir folder;
    const std::string dir = folder.path.string();
    if (!BenchApp::StartAtMenu(st, dir, 540, 960)) return;
    size_t fileBytes = 0;
    for (const GameRow& row : GameRegistry::Rows()) {
        std::vector<RoundRecord> rounds;
        for (int i = 0; i < int(RoundHistory::kKept); ++i) {
            RoundRecord r;
            r.number = i + 1;
            // Rounds start an hour apart and last four minutes. The played time, at most 200,999
            // ms, stays within those 240,000 ms.
            r.startedAt = 1'790'000'000'000 + int64_t(i) * 3'600'000;
            r.endedAt = r.startedAt + 240'000;
            // The remainder scatters the scores between 1000 and 50,999 instead of letting them
            // climb steadily: round 2 gets 8919, round 8 gets 6433.
            r.score = 1000 + (i * 7919) % 50'000;
            r.playedMs = 200'000 + i;
            r.moves = 80 + i % 50;
            // Cycles through the powers of two from 2 to 4096; games without a highest piece
            // record 0.
            r.highest = row.highestPiece ? int64_t(2) << (i % 12) : 0;
            r.totalMs = r.playedMs * (i + 1);
            rounds.push_back(r);
        }
        const std::string bytes = RoundHistory::Encode(row.id, rounds);
        // Overwritten for each game, so the counter reports the size of the last game's file, not
        // the sum.
        fileBytes = bytes.size();
        SaveWriter::Submit(
            {{.path = dir + "/" + row.id + ".history", .op = SaveWriter::Op::Replace, .bytes = bytes}});
    }
    // The writes are handed to the writer, so they must finish before the history is reset and the
    // panel opened, or an open could miss the new files.
    SaveWriter::WaitIdle();
    RoundHistory::ResetCurrent();
    StatisticsPanelUI* panel = StatisticsPanelUI::Instance();
    if (!panel) {
        st.SkipWithError("no statistics panel");
        return;
    }
    PixelCanvas canvas(540, 960);
    for (auto _ : st) {
        // Without this reset later passes find the history in memory. The first pass of a warm run
        // still follows the reset made before the loop.
        if (cold) RoundHistory::ResetCurrent();
        StatisticsButtonUI::Open(GameName::X2Blocks);
        Frames(1);
        Engine::Instance().Render(canvas);
        benchmark::DoNotOptimize(canvas.Data());
        // Closing the panel is not timed; the extra frame runs after the hide so that the next
        // pass opens it from a closed state.
        st.PauseTiming();
        panel->Hide(nullptr, false);
        Frames(1);
        st.ResumeTiming();
    }
    st.counters["fileBytes"] = double(fileBytes);
    Engine::ResetAll();
    RoundHistory::ResetCurrent();
    Prefs::Load("");
}
// The part of a cold open that is the file: 1000 records checked and parsed.
void BM_DecodeHistory(benchmark::State& st) {
    std::vector<RoundRecord> rounds(RoundHistory::kKept);
    for (size_t i = 0; i < rounds.size(); ++i)
        rounds[i] = {.number = int64_t(i) + 1, .score = int64_t(i) * 37};
    const std::string bytes = RoundHistory::Encode("X2Blocks", rounds);
    for (auto _ : st) benchmark::DoNotOptimize(RoundHistory::Decode("X2Blocks", bytes));
    // Counts the encoded size once per pass, so the report also gives decoding speed in bytes per
    // second.
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeHistory)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OpenStatisticsPanel)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}  // namespace
