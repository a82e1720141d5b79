// The Make10 figure catalogue: bars of one, two and three blocks, each rows x columns of 0/1 with
// row 0 on top. A tray figure is one of them turned by 0, 90, 180 or 270 degrees.
#pragma once
#include <vector>

struct FiguresMake10 {
    using Shape = std::vector<std::vector<int>>;

    static const std::vector<Shape>& Figures();
    static int Count() { return int(Figures().size()); }
    static bool IsValidIndex(int index) { return index >= 0 && index < Count(); }
    static int Rows(int index) { return int(Figures()[index].size()); }
    static int Columns(int index) { return int(Figures()[index][0].size()); }
    // Whether displayed row i (counted from the bottom) and column j hold a block.
    static bool HasBlock(int index, int i, int j);
    static int BlockCount(int index);
};
