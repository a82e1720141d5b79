#include <benchmark/benchmark.h>

#include "games/blocks1010/Blocks1010Rules.h"

// The game-over test at its worst: a checkerboard where no tray figure fits, so every figure is
// tried at every cell. It runs after every drop.
static void BM_Blocks1010GameOverTestNoFit(benchmark::State& state) {
    Blocks1010Rules::Occupancy board(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) board(x, y) = (x + y) % 2 == 0;
    const std::vector<std::vector<Cell>> tray{Blocks1010Rules::ShapeOffsets(7, 0),
                                              Blocks1010Rules::ShapeOffsets(5, 0),
                                              Blocks1010Rules::ShapeOffsets(3, 90)};
    for (auto _ : state) benchmark::DoNotOptimize(FigureFit::IsGameOver(board, tray));
}
BENCHMARK(BM_Blocks1010GameOverTestNoFit);

// The drag preview's line test, run on every pointer movement.
static void BM_Blocks1010LinesCompletedWith(benchmark::State& state) {
    Blocks1010Rules::Occupancy board(10, 10);
    for (int i = 0; i < 10; ++i) board(i, 3) = board(6, i) = true;
    board(6, 3) = false;
    const std::vector<Cell> figure{{6, 3}, {7, 3}, {6, 4}};
    for (auto _ : state) benchmark::DoNotOptimize(Blocks1010Rules::LinesCompletedWith(board, figure));
}
BENCHMARK(BM_Blocks1010LinesCompletedWith);
