/*
 * Compares WaveAlgorithm with the LinearWave searches in four pairs: area and path, each on an
 * open board and in a maze. Every benchmark prepares its grid and neighbour function before the
 * timed loop and starts from the same corner, so within a pair only the search differs. Keep the
 * arguments of both halves alike, or their times no longer compare.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "board/WaveAlgorithm.h"
#include "support/LinearWaveSearch.h"

// Grid searches on a 10 x 10 board: the visited-grid searches against the same searches with
// linear "already seen" scans, on a full board of equal values and on a winding maze.
namespace {

using Cells = std::vector<Cell>;
constexpr int kSize = 10;

// Returns the neighbour function that both kinds of search call. Cells off the board are dropped
// here: (0, 0) yields only (0, 1) and (1, 0), an inner cell all four. The bounds come from kSize,
// so the grids must be that size.
WaveAlgorithm::Adjacent Base() {
    return [](Cell c) {
        Cells out;
        out.reserve(4);
        for (Cell d : {Cell(0, 1), Cell(0, -1), Cell(-1, 0), Cell(1, 0)}) {
            const Cell a = c + d;
            if (a.x >= 0 && a.y >= 0 && a.x < kSize && a.y < kSize) out.push_back(a);
        }
        return out;
    };
}

using LinearWave::LinearArea;
using LinearWave::LinearPath;

// Walls on every second column, with a gap alternating top and bottom: one long corridor.
Grid<int> Maze() {
    Grid<int> g(kSize, kSize, 0);
    for (int x = 1; x < kSize; x += 2) {
        // Column 1 opens at row 9, column 3 at row 0, and so on to column 9, which opens at row 9.
        // That leaves the far corner free; with a kSize of 8 it would be a wall. The corridor
        // takes in all 55 open cells.
        const int gap = (x / 2) % 2 == 0 ? kSize - 1 : 0;
        for (int y = 0; y < kSize; ++y)
            if (y != gap) g(x, y) = 1;
    }
    return g;
}

// Zero is open and the maze's 1 is a wall.
const WaveAlgorithm::Predicate<int> kIsZero = [](const int& v) { return v == 0; };
const Cell kCorner(0, 0), kFar(kSize - 1, kSize - 1);

// All 100 cells match, so the area is the whole board.
void BM_Area_Full_Visited(benchmark::State& state) {
    const Grid<int> board(kSize, kSize, 0);
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(WaveAlgorithm::GetArea(board, kCorner, adj, kIsZero));
}
void BM_Area_Full_Linear(benchmark::State& state) {
    const Grid<int> board(kSize, kSize, 0);
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(LinearArea(board, kCorner, adj, kIsZero));
}
// Corner to corner is 18 steps at the shortest, with many equally short routes.
void BM_Path_Full_Visited(benchmark::State& state) {
    const Grid<int> board(kSize, kSize, 0);
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(WaveAlgorithm::GetPath(board, kCorner, kFar, adj, kIsZero));
}
void BM_Path_Full_Linear(benchmark::State& state) {
    const Grid<int> board(kSize, kSize, 0);
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(LinearPath(board, kCorner, kFar, adj, kIsZero));
}
void BM_Area_Maze_Visited(benchmark::State& state) {
    const Grid<int> board = Maze();
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(WaveAlgorithm::GetArea(board, kCorner, adj, kIsZero));
}
void BM_Area_Maze_Linear(benchmark::State& state) {
    const Grid<int> board = Maze();
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(LinearArea(board, kCorner, adj, kIsZero));
}
void BM_Path_Maze_Visited(benchmark::State& state) {
    const Grid<int> board = Maze();
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(WaveAlgorithm::GetPath(board, kCorner, kFar, adj, kIsZero));
}
void BM_Path_Maze_Linear(benchmark::State& state) {
    const Grid<int> board = Maze();
    const auto adj = Base();
    for (auto _ : state) benchmark::DoNotOptimize(LinearPath(board, kCorner, kFar, adj, kIsZero));
}

}  // namespace

// Registered in pairs, so the two results to compare are printed next to each other.
BENCHMARK(BM_Area_Full_Visited);
BENCHMARK(BM_Area_Full_Linear);
BENCHMARK(BM_Path_Full_Visited);
BENCHMARK(BM_Path_Full_Linear);
BENCHMARK(BM_Area_Maze_Visited);
BENCHMARK(BM_Area_Maze_Linear);
BENCHMARK(BM_Path_Maze_Visited);
BENCHMARK(BM_Path_Maze_Linear);
