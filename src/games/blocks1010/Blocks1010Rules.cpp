/*
 * Works out turned shapes, full lines, sound pitches and random deals from plain arguments,
 * keeping no state between calls. The preview of a clear and the clear itself use one scan:
 * LinesCompletedWith fills a copy of the board and passes it to FullLines, so both count lines
 * alike. The dealing functions draw from RulesRandom, so the same arguments can give different
 * results.
 */
#include "games/blocks1010/Blocks1010Rules.h"

#include <algorithm>

#include "engine/Random.h"
#include "games/blocks1010/Figures1010.h"

namespace {
float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

// A cell where a full row and column cross is listed once, though both lines count: on a 10 x 10
// board they give 19 cells and a count of 2.
void AddLine(Blocks1010Rules::Lines& lines, Grid<bool>& listed, const std::vector<Cell>& line) {
    for (Cell c : line) {
        if (listed.at(c)) continue;
        listed.at(c) = true;
        lines.cells.push_back(c);
    }
    ++lines.count;
}
}  // namespace

std::vector<Cell> Blocks1010Rules::ShapeOffsets(int figureIndex, float rotation) {
    if (!Figures1010::IsValidIndex(figureIndex)) return {};
    std::vector<Vec2> positions;
    // Column becomes x and row becomes y: {{1, 0}, {1, 1}} gives (0, 0), (0, 1) and (1, 1) before
    // the turn.
    for (int i = 0; i < Figures1010::Rows(figureIndex); ++i)
        for (int j = 0; j < Figures1010::Columns(figureIndex); ++j)
            if (Figures1010::HasBlock(figureIndex, i, j)) positions.push_back({float(j), float(i)});
    return FigureFit::BlockOffsets(positions, rotation, {1, 1});
}

Blocks1010Rules::Lines Blocks1010Rules::FullLines(const Occupancy& board) {
    Lines lines;
    Grid<bool> listed(board.Width(), board.Height());
    const int w = board.Width(), h = board.Height();
    // With a height of 0, each column's empty list would match h and count as full.
    if (w == 0 || h == 0) return lines;
    for (int x = 0; x < w; ++x) {
        std::vector<Cell> line;
        // The walk stops at the first gap, so only a full column reaches length h.
        for (int y = 0; y < h && board(x, y); ++y) line.push_back({x, y});
        if (int(line.size()) == h) AddLine(lines, listed, line);
    }
    for (int y = 0; y < h; ++y) {
        std::vector<Cell> line;
        for (int x = 0; x < w && board(x, y); ++x) line.push_back({x, y});
        if (int(line.size()) == w) AddLine(lines, listed, line);
    }
    return lines;
}

Blocks1010Rules::Lines Blocks1010Rules::LinesCompletedWith(const Occupancy& board,
                                                           const std::vector<Cell>& figureCells) {
    Occupancy filled = board;
    for (Cell c : figureCells)
        if (filled.InBounds(c)) filled.at(c) = true;
    return FullLines(filled);
}

float Blocks1010Rules::MatchingPitch(int cells) {
    return Clamp(1 + cells * 0.0125f, 1, 1.5f);
}

float Blocks1010Rules::CollectPitch(int amount) {
    return Clamp(1 + amount * 0.05f, 1, 1.5f);
}

int Blocks1010Rules::DrawFigureIndex(const std::vector<int>& current) {
    int index = 0;
    // The limit ends the search when `current` holds the whole catalogue; the last draw then
    // stands, duplicate or not.
    for (int draw = 0; draw < 1000; ++draw) {
        index = RulesRandom::Range(0, Figures1010::Count());
        if (std::find(current.begin(), current.end(), index) == current.end()) break;
    }
    return index;
}

float Blocks1010Rules::DrawRotation() {
    return float(RulesRandom::Range(0, 4) * 90);
}

int Blocks1010Rules::DrawColor(int colorCount) {
    return RulesRandom::Range(1, colorCount);
}
