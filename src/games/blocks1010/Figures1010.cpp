/*
 * Holds the catalogue in a static table built on first use; a shape's position there is its figure
 * index.
 */
#include "games/blocks1010/Figures1010.h"

const std::vector<Figures1010::Shape>& Figures1010::Figures() {
    static const std::vector<Shape> figures = {
        {{1}},
        {{1, 1}},
        {{1, 1, 1}},
        {{1, 1, 1, 1}},
        {{1, 0}, {1, 1}},
        {{1, 1}, {1, 1}},
        {{0, 0, 1}, {0, 0, 1}, {1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    return figures;
}
