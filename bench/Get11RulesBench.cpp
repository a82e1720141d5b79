#include <benchmark/benchmark.h>

#include "games/get11/Get11Rules.h"

namespace {
Get11Rules::Numbers Uniform(int size, int64_t n) {
    Get11Rules::Numbers numbers(size, size);
    numbers.Fill(n);
    return numbers;
}
}  // namespace

// The heaviest tap: the whole board is one group, and every brick needs its shortest path.
static void BM_Get11PlanMergeWholeBoard(benchmark::State& state) {
    const int size = int(state.range(0));
    const Get11Rules::Numbers numbers = Uniform(size, 2);
    const auto adjacent = Get11Rules::SquareNeighbours(size, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(Get11Rules::PlanMerge(numbers, {size / 2, size / 2}, adjacent));
}
BENCHMARK(BM_Get11PlanMergeWholeBoard)->Arg(5)->Arg(8);

// The end-of-turn test on a board with no move left: every cell is visited.
static void BM_Get11HasMoveDeadBoard(benchmark::State& state) {
    Get11Rules::Numbers numbers(5, 5);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) numbers(x, y) = 1 + (x + y) % 2;
    const auto adjacent = Get11Rules::SquareNeighbours(5, 5);
    for (auto _ : state) benchmark::DoNotOptimize(Get11Rules::HasMove(numbers, adjacent));
}
BENCHMARK(BM_Get11HasMoveDeadBoard);
