/*
 * Takes the cells as the caller worked them out; QuickDestroyBlocks drops repeated and empty ones.
 */
#include "boosters/Explosion.h"

void Explosion::Execute(BrickField& field, const std::vector<Cell>& adjacentCoords,
                        BoostersHelper::Callback onComplete) {
    BoostersHelper::QuickDestroyBlocks(field, adjacentCoords, std::move(onComplete));
}
