// The Blocks1010 figure catalogue: eight shapes, from a single block to a 3 x 3 square.
#pragma once
#include "board/FigureCatalogue.h"

struct Figures1010 : FigureCatalogue<Figures1010> {
    static const std::vector<Shape>& Figures();
};
