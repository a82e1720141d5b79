/*
 * Switches a brick's tail and its highest-block marker on or off, doing nothing where the object
 * is not set.
 */
#include "games/x2blocks/X2Block.h"

#include "engine/GameObject.h"

void X2Block::ActiveTail(bool active) {
    if (tail) tail->SetActive(active);
}

void X2Block::ShowHighestBlockIndicator(bool active) {
    if (highestBlockIndicator) highestBlockIndicator->SetActive(active);
}

bool X2Block::IsHighestBlockIndicatorShown() const {
    return highestBlockIndicator && highestBlockIndicator->activeSelf();
}
