#include <benchmark/benchmark.h>

#include "board/FigureFit.h"
#include "games/make10/Make10Rules.h"

// The board search that ends every step of a chain: every brick of a full board asked for its
// lines, none of which makes ten.
static void BM_Make10BoardSearchFullBoard(benchmark::State& state) {
    Make10Rules::Numbers board(6, 6);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board(x, y) = 1 + (x + 2 * y) % 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(Make10Rules::MostLines(board, Make10Rules::Occupied(board), 10));
}
BENCHMARK(BM_Make10BoardSearchFullBoard);

// The tray test after every drop at its worst: isolated holes, three bars of three that fit
// nowhere, so each is tried at every cell.
static void BM_Make10GameOverTestNoFit(benchmark::State& state) {
    FigureFit::Occupancy board(6, 6, true);
    for (Cell c : {Cell{0, 0}, Cell{2, 2}, Cell{4, 4}, Cell{1, 5}, Cell{5, 1}}) board.at(c) = false;
    const std::vector<Cell> flat{{0, 0}, {1, 0}, {2, 0}}, upright{{0, 0}, {0, 1}, {0, 2}};
    const std::vector<std::vector<Cell>> tray{flat, upright, flat};
    for (auto _ : state) benchmark::DoNotOptimize(FigureFit::IsGameOver(board, tray));
}
BENCHMARK(BM_Make10GameOverTestNoFit);
