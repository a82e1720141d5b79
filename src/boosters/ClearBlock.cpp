/*
 * Hands the single cell to DestroyBlock, which empties it before the animation starts.
 */
#include "boosters/ClearBlock.h"

void ClearBlock::Execute(BrickField& field, Cell coords, BoostersHelper::Callback onComplete) {
    BoostersHelper::DestroyBlock(field, coords, std::move(onComplete));
}
