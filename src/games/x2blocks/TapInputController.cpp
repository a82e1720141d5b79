/*
 * Turns presses on a strip of column blocks into aim and launch events. A press or drag finds the
 * column under the pointer, keeps it in siblingIndex and raises InputController::OnDrag; a release
 * over a column raises OnUp. Meanwhile Update times the hold and asks the game controller for the
 * landing ghost, which later drags move along. The release resets the hold state for the next
 * press.
 */
#include "games/x2blocks/TapInputController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"

// Splits the strip evenly by child index. At 500 wide with 5 columns each is 100 wide, and child 2
// with a pivot of 0.5 sits at x 250.
void TapInputController::Awake() {
    tapBlocks.clear();
    RectTransform& strip = transform();
    const Vec2 size = strip.Size();
    const float w = blocksCount.x > 0 ? size.x / blocksCount.x : size.x;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        auto* block = child->GetComponent<Block>();
        if (!block) continue;
        RectTransform& t = child->transform();
        t.anchorMin = t.anchorMax = {0, 0};
        t.anchoredPosition = {float(i) * w + w * t.pivot.x, size.y / 2};
        t.sizeDelta = {w, size.y};
        tapBlocks.push_back(block);
    }
}

void TapInputController::Update() {
    if (!isTouchDown) return;
    timer += Time::deltaTime;
    // canShowIndicatorBlock also works as a latch: the ghost is requested here once per hold, and
    // OnDrag takes over from then on.
    if (timer < kIndicatorDelay || canShowIndicatorBlock) return;
    canShowIndicatorBlock = true;
    if (GameController_X2Block* game = GameController_X2Block::Instance())
        game->ShowIndicatorBlock(siblingIndex);
}

bool TapInputController::CanAim() const {
    GameController_X2Block* game = GameController_X2Block::Instance();
    return game && !game->IsAnimating() && game->readyBlock;
}

// Climbs from the hit object to the direct child of the strip, so a hit on something nested inside
// a column still counts.
int TapInputController::ColumnOf(GameObject* hit) const {
    for (GameObject* g = hit; g; g = g->parent()) {
        if (g->parent() != gameObject()) continue;
        return g->GetComponent<Block>() ? g->GetSiblingIndex() : -1;
    }
    return -1;
}

GameObject* TapInputController::HitAt(Vec2 screen) const {
    const Engine& e = Engine::Instance();
    // Flips the y axis: on a screen 1920 high, y 1800 becomes 120.
    return EventSystem::RaycastAt({screen.x, float(e.ScreenHeight()) - screen.y});
}

void TapInputController::ClearHighlights() {
    for (auto& b : tapBlocks)
        if (b) b->Highlight(false);
}

void TapInputController::OnPointerDown(PointerEventData& eventData) {
    const int column = CanAim() ? ColumnOf(eventData.pointerCurrentRaycast.Get()) : -1;
    // An ignored press also forgets the last aim, so its release launches nothing.
    siblingIndex = -1;
    if (column < 0) return;
    siblingIndex = column;
    InputController::OnDrag(siblingIndex);
    hightLightColor = Color(0, 0, 0, 1);
    if (auto* b = gameObject()->GetChild(column)->GetComponent<Block>()) b->Highlight(true, hightLightColor);
    isTouchDown = true;
}

void TapInputController::OnDrag(PointerEventData& eventData) {
    ClearHighlights();
    GameController_X2Block* game = GameController_X2Block::Instance();
    if (game) game->HideIndicatorBlock();
    if (!CanAim()) return;
    const int column = ColumnOf(HitAt(eventData.position));
    // Off the columns the last aim is kept, so dragging back on can continue; a release out there
    // is refused by OnPointerUp.
    if (column < 0) return;
    siblingIndex = column;
    InputController::OnDrag(siblingIndex);
    if (auto* b = gameObject()->GetChild(column)->GetComponent<Block>()) b->Highlight(true, hightLightColor);
    if (canShowIndicatorBlock && game) game->ShowIndicatorBlock(siblingIndex);
}

void TapInputController::OnPointerUp(PointerEventData& eventData) {
    ClearHighlights();
    // The hold state is reset before the early return below, so a release outside the columns ends
    // the hold too.
    canShowIndicatorBlock = false;
    isTouchDown = false;
    timer = 0;
    if (GameController_X2Block* game = GameController_X2Block::Instance()) game->HideIndicatorBlock();
    if (siblingIndex == -1 || ColumnOf(eventData.pointerCurrentRaycast.Get()) < 0) return;
    InputController::OnUp();
    siblingIndex = -1;
}
