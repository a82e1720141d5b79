// The Make10 figure catalogue: bars of one, two and three blocks.
#pragma once
#include "board/FigureCatalogue.h"

struct FiguresMake10 : FigureCatalogue<FiguresMake10> {
    static const std::vector<Shape>& Figures();
};
