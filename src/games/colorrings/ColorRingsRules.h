// The rules of ColorRings that need no screen. A cell holds two ring places (0 the big ring, 1 the
// middle ring), each a colour index or kEmpty. Boards are grids indexed [x, y], (0, 0) lower left.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/Grid.h"

struct ColorRingsRules {
    static constexpr int kEmpty = -1;
    static constexpr int kPlaces = 2;
    using Places = std::array<int, kPlaces>;
    using Board = Grid<Places>;
    static constexpr Places kFree{kEmpty, kEmpty};

    // No place is taken in both.
    static bool CanMerge(const Places& cell, const Places& piece);
    // Every ring of the piece goes to its place (an occupied place is overwritten).
    static void Merge(Places& cell, const Places& piece);
    static int FreePlaces(const Places& cell);
    // The colours of the taken places in place order (two equal rings give the colour twice).
    static std::vector<int> Colors(const Places& cell);
    // Frees every place holding `color`; returns how many it freed.
    static int ClearColor(Places& cell, int color);
    // The most free places of any cell, at most two.
    static int MaxRingsCanSpawnInNext(const Board& board);
    static bool IsFull(const Board& board);
    static bool IsEmpty(const Board& board);

    // A completed line: its cells in line order and the colours that complete it, in the order of
    // the first cell's places (a colour may repeat).
    struct Line {
        std::vector<Cell> cells;
        std::vector<int> colors;
    };
    // The lines that can complete, in checking order: columns, rows, the main diagonal
    // (0,0)..(n-1,n-1), the anti-diagonal (0,rows-1)..(n-1,rows-1-(n-1)).
    static std::vector<std::vector<Cell>> AllLines(int columns, int rows);
    // The colours of the line's first cell that every cell of the line holds in some place.
    static std::vector<int> CompletingColors(const Board& board, const std::vector<Cell>& line);
    static std::vector<Line> FindLines(const Board& board);
    // Counts the rings of each line's colours, clearing each colour right after counting it, so a
    // ring shared by two lines of one colour counts once. Leaves the board cleared.
    static int CountAndClear(Board& board, const std::vector<Line>& lines);
    // Rings times lines.
    static int64_t Score(int rings, int lines) { return int64_t(rings) * lines; }
    // Two or more lines pay one diamond each.
    static int DiamondReward(int lines) { return lines >= 2 ? lines : 0; }
    static float CollectPitch(int amount);

    // Colours in play at `score`: one more than `start` for every threshold reached (the last
    // threshold at or below the score counts), limited to 0..`max`.
    static int ColorsInPlay(int64_t score, int start, int max, const std::vector<int>& thresholds);

    // A new piece for this board: one or two rings (two only where some cell has two free places),
    // placed where a cell chosen at random has free places, the colours drawn by weight without
    // repeating. `colors` and `weights` are the colours in play and their weights.
    static Places NextPiece(const Board& board, const std::vector<int>& colors,
                            const std::vector<float>& weights);
};
