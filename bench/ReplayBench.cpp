// Replays of every game: the bytes a recorded move and a round take in a replay file, and how fast
// a replay plays (positions per second, each move played to rest on the virtual clock, as the
// player and the tests play them). A round of 40 moves, a booster every tenth, per game.
#include <benchmark/benchmark.h>

#include <random>

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "progress/PlayerProgress.h"
#include "replay/ReplayPlayer.h"
#include "shell/GameMenuUI.h"
#include "shell/GameRegistry.h"
#include "shell/KeyRouter.h"
#include "support/FakeAdvertising.h"
#include "support/ReplayRounds.h"
#include "support/TempDir.h"
#include "tutorial/BaseTutorialManager.h"

namespace {
const ReplayPlayer::Tick kTick = [](float dt) { Engine::Instance().Tick(dt); };

// The game's board on a fresh scratch folder, started and at rest, as the board contract builds it.
BoardShell* Board(const GameRow& game, const TempDir& dir) {
    Log::SetQuiet(true);
    Engine::ResetAll();
    Engine::Instance().SetScreenSize(540, 960);
    std::string error;
    DataFolder::Init(dir.path.string(), &error);
    Prefs::Load(dir.path.string());
    PlayerProgress::ResetCurrent();
    Vantrel::BaseTutorialManager::skipAll = true;
    Templates::Clear();
    BoardContent::RegisterTemplates();
    BoosterContent::RegisterTemplates();
    game.registerBoard();
    ShellContent::BuildVfxLayer()->SetActive(true);
    Random::Seed(5);
    GameObject::Create("KeyRouter")->AddComponent<KeyRouter>();
    Advertising::Register(GameObject::Create("Ads")->AddComponent<FakeAdvertising>());
    GameObject* go = Templates::Instantiate(game.boardTemplate, nullptr);
    go->name = game.id;
    auto* board = go->GetComponent<BoardShell>();
    for (int i = 0; i < 2; ++i) kTick(1.f / 60);
    if (board->design.menuPopup) board->design.menuPopup->Hide(nullptr, false);
    for (int i = 0; i < 30; ++i) kTick(1.f / 60);
    PlayerProgress::Current().SetDiamons(1'000'000);
    return board;
}

Replay RecordRound(const GameRow& game) {
    TempDir dir;
    BoardShell* board = Board(game, dir);
    std::mt19937 rng(7);
    for (int move = 0; move < 40; ++move) {
        const bool booster = move % 10 == 9 && ReplayRounds::HasBooster(*board, false);
        if (!ReplayRounds::TakeOne(*board, booster ? ReplayRounds::Try::Booster : ReplayRounds::Try::Move,
                                   rng, kTick))
            break;
    }
    Replay replay = ReplayPlayer::FromRound(*board->State(), game.id);
    Engine::ResetAll();
    return replay;
}

void BM_Replay(benchmark::State& st) {
    const GameRow& game = ShellGames::Table()[size_t(st.range(0))];
    const Replay replay = RecordRound(game);
    const size_t bytes = replay.Encode().size();
    size_t positions = 0;
    for (auto _ : st) {
        st.PauseTiming();
        TempDir dir;
        BoardShell::SetNextRoundSeed(replay.seed);
        BoardShell* board = Board(game, dir);
        st.ResumeTiming();
        const ReplayPlayer::Result result = ReplayPlayer::Play(*board, replay, kTick, false);
        positions += result.played;
        if (!result.complete) st.SkipWithError(result.message.c_str());
        st.PauseTiming();
        Engine::ResetAll();
        st.ResumeTiming();
    }
    st.SetLabel(game.id);
    st.counters["moves"] = double(replay.inputs.size());
    st.counters["bytes_per_round"] = double(bytes);
    st.counters["bytes_per_move"] = replay.inputs.empty() ? 0 : double(bytes) / double(replay.inputs.size());
    st.counters["positions_per_s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Replay)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
