/*
 * Destroys the blocks that still exist and empties the list before the figure returns to its
 * place.
 */
#include "boosters/RemoveFigure.h"

#include "board/FigureController.h"

void RemoveFigure::Execute(FigureController& figureController) {
    for (const Ref<Block>& block : figureController.blocks)
        if (Block* b = block.Get()) b->Destroy();
    figureController.blocks.clear();
    figureController.ResetPosition();
}
