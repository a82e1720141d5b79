#include <benchmark/benchmark.h>

#include "content/ColorRingsContent.h"
#include "engine/Random.h"
#include "games/colorrings/ColorRingsRules.h"

namespace {
using R = ColorRingsRules;

// How promising a board is: for each line and colour, the square of the cells holding it.
int Promise(const R::Board& board) {
    int value = 0;
    for (const auto& line : R::AllLines(3, 3))
        for (int color = 0; color < 8; ++color) {
            int n = 0;
            for (Cell c : line) n += board.at(c)[0] == color || board.at(c)[1] == color;
            value += n * n;
        }
    return value;
}

struct Game {
    int placements = 0;
    int64_t score = 0;
    int colors = 0;
};

// One game with the shipped colour thresholds and weights: a random player drops each piece on
// any cell that takes it; a greedy one takes the best score, then the most promising board.
Game Play(bool greedy) {
    const std::vector<int> thresholds = ColorRingsContent::ScoresForUpgrade();
    const std::vector<float> weights = ColorRingsContent::ColorsProbabilities();
    R::Board board(3, 3, R::kFree);
    Game game;
    while (!R::IsFull(board) && game.placements < 5000) {
        game.colors = R::ColorsInPlay(game.score, 3, 8, thresholds);
        std::vector<int> colors;
        for (int k = 0; k < game.colors; ++k) colors.push_back(k);
        const R::Places piece = R::NextPiece(board, colors, weights);
        std::vector<Cell> options;
        Cell best{-1, -1};
        int64_t bestScore = -1;
        int bestPromise = 0;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                if (!R::CanMerge(board(x, y), piece)) continue;
                options.push_back({x, y});
                R::Board trial = board;
                R::Merge(trial(x, y), piece);
                const auto lines = R::FindLines(trial);
                const int64_t score = R::Score(R::CountAndClear(trial, lines), int(lines.size()));
                const int promise = Promise(trial) - (R::IsFull(trial) ? 100000 : 0);
                if (score > bestScore || (score == bestScore && promise > bestPromise)) {
                    bestScore = score;
                    bestPromise = promise;
                    best = {x, y};
                }
            }
        if (!greedy) best = options[size_t(Random::Range(0, int(options.size())))];
        R::Merge(board.at(best), piece);
        const auto lines = R::FindLines(board);
        game.score += R::Score(R::CountAndClear(board, lines), int(lines.size()));
        ++game.placements;
    }
    game.colors = R::ColorsInPlay(game.score, 3, 8, thresholds);
    return game;
}

// Whole games, for the balance of the colour upgrades: placements per game, final score and
// colours in play at the end are reported as averages.
void GamesOf(benchmark::State& state, bool greedy) {
    Random::Seed(1);
    double placements = 0, score = 0, colors = 0, games = 0;
    for (auto _ : state) {
        const Game g = Play(greedy);
        placements += g.placements;
        score += double(g.score);
        colors += g.colors;
        ++games;
    }
    state.counters["placements"] = placements / games;
    state.counters["score"] = score / games;
    state.counters["colours"] = colors / games;
}
}  // namespace

static void BM_ColorRingsRandomPlayerGame(benchmark::State& state) {
    GamesOf(state, false);
}
BENCHMARK(BM_ColorRingsRandomPlayerGame)->Iterations(400);

static void BM_ColorRingsGreedyPlayerGame(benchmark::State& state) {
    GamesOf(state, true);
}
BENCHMARK(BM_ColorRingsGreedyPlayerGame)->Iterations(200);

// The rules' part of one drop: the line check, scoring and clearing, and the next piece.
static void BM_ColorRingsDrop(benchmark::State& state) {
    Random::Seed(2);
    R::Board board(3, 3, R::kFree);
    board(0, 0) = {0, 1};
    board(1, 0) = {0, 2};
    board(2, 1) = {3, 0};
    board(2, 2) = {0, -1};
    for (auto _ : state) {
        R::Board b = board;
        R::Merge(b(2, 0), {0, -1});
        const auto lines = R::FindLines(b);
        benchmark::DoNotOptimize(R::CountAndClear(b, lines));
        benchmark::DoNotOptimize(R::NextPiece(b, {0, 1, 2, 3}, {1, 1, 1, 1}));
    }
}
BENCHMARK(BM_ColorRingsDrop);
