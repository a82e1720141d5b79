/*
 * Builds the bar list on the first call and returns that same list afterwards.
 */
#include "games/make10/FiguresMake10.h"

const std::vector<FiguresMake10::Shape>& FiguresMake10::Figures() {
    static const std::vector<Shape> figures = {
        {{1}},
        {{1, 1}},
        {{1, 1, 1}},
    };
    return figures;
}
