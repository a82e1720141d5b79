/*
 * Exchanges the two grid entries before either brick starts to move, so the field already holds
 * the final arrangement during the travel.
 */
#include "boosters/SwapBlocks.h"

#include <utility>

void SwapBlocks::Execute(BrickField& field, Cell firstCoordinate, Cell secondCoordinate,
                         Vec2 firstTargetPosition, Vec2 secondTargePosition,
                         BoostersHelper::Callback onComplete) {
    const bool bothHoldBricks = field.InBounds(firstCoordinate) && field.InBounds(secondCoordinate) &&
                                field.at(firstCoordinate) && field.at(secondCoordinate);
    if (!bothHoldBricks || firstCoordinate == secondCoordinate) {
        if (onComplete) onComplete();
        return;
    }
    Ref<NumberedBrick> first = field.at(firstCoordinate);
    Ref<NumberedBrick> second = field.at(secondCoordinate);
    std::swap(field.at(firstCoordinate), field.at(secondCoordinate));
    first->DoSwap(secondTargePosition, nullptr);
    // Only the second brick carries the callback, so it runs once for the pair and not once per
    // brick.
    second->DoSwap(firstTargetPosition, std::move(onComplete));
}
