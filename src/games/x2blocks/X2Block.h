// A numbered brick of X2Blocks: it trails a tail while flying and can carry the marker of the
// board's highest block.
#pragma once
#include "board/NumberedBrick.h"

class X2Block : public NumberedBrick {
    COMPONENT(X2Block)
  public:
    Ref<GameObject> tail;
    Ref<GameObject> highestBlockIndicator;

    X2Block() = default;
    X2Block(const X2Block& o)
        : NumberedBrick(o), tail(o.tail), highestBlockIndicator(o.highestBlockIndicator) {}

    void ActiveTail(bool active);
    void ShowHighestBlockIndicator(bool active);
    bool IsHighestBlockIndicatorShown() const;
};
