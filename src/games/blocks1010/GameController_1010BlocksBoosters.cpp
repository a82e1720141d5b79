// Boosters on Blocks1010: the row's reactions, the figures as targets of RemoveFigure, and the end
// of a game once the last chance is declined.
#include "board/Helper.h"
#include "boosters/RemoveFigure.h"
#include "engine/GameObject.h"
#include "games/blocks1010/GameController_1010Blocks.h"

BoosterRow::Reactions GameController_1010Blocks::BoosterReactions() {
    BoosterRow::Reactions r = BaseGameController<GameState1010>::BoosterReactions();
    r.onCancelled = [this] { OnCloseBoosterPopup(); };
    return r;
}

void GameController_1010Blocks::BindFigureTaps() {
    // A tap on a figure (not a drag) hands it to the armed booster.
    for (const auto& figure : figureControllers) {
        if (!figure || !figure->figureInput) continue;
        Ref<GameController_1010Blocks> self(this);
        Ref<FigureController> target(figure);
        figure->figureInput->OnPointerClickEvent.Subscribe([self, target](PointerEventData&) {
            if (self && target && !target->blocks.empty()) self->OnClickHighlightedTarget(target.Get());
        });
    }
}

void GameController_1010Blocks::HighlightFigures(bool active) {
    for (const auto& figure : figureControllers) {
        if (!figure) continue;
        figure->SetIsBlocked(active);
        // The slot itself takes the tap, not the bricks on it.
        for (const auto& block : figure->blocks)
            if (block && block->image) block->image->raycastTarget = !active;
        SetSortingOrder(figure->gameObject(), active);
    }
}

void GameController_1010Blocks::OnBoostersComplete() {
    BaseGameController<void>::OnBoostersComplete();
    CheckGameOver();
}

void GameController_1010Blocks::OnClearGame() {
    for (const auto& figure : figureControllers)
        if (figure) RemoveFigure::Execute(*figure);
}

void GameController_1010Blocks::OnFigureRemoved(FigureController* figure) {
    const int slot = SlotOf(figure);
    if (slot >= 0) currentFigures[slot] = -1;
    bool allEmpty = true;
    for (const auto& f : figureControllers)
        if (f && !f->blocks.empty()) allEmpty = false;
    if (allEmpty) SpawnFigures();
    // The removal may have been the last chance: the figures left decide the game, once the
    // booster run has finished.
    Helper::DelayedCall(this, 0, Guard([this] {
                            if (!isProcessingBooster) CheckGameOver();
                        }));
}

void GameController_1010Blocks::OnCloseBoosterPopup() {
    CheckGameOver();
}

Component* GameController_1010Blocks::KeyTargetAt(Cell c) const {
    if (!field.InBounds(c)) return nullptr;
    if (NumberedBrick* brick = field.at(c).Get()) return brick;
    return emptyBlocks.InBounds(c) ? emptyBlocks.at(c).Get() : nullptr;
}
