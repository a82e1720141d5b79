/*
 * Runs the counting board's rules on top of the shared board shell. A tap replaces the cell's
 * brick with one numbered one higher, and the move is recorded, scored and saved before its pop is
 * shown. While the pop runs, isPopping turns further taps away; its completion clears the flag and
 * then checks for game over. Loading a saved field goes through the same SpawnBlock as play does.
 */
#include "GameController_Tiny.h"

#include "board/SavedStateCheck.h"

bool GameController_Tiny::LoadGame() {
    return ForEachSavedBrick(gameState->GetField(), [this](Cell c, int64_t n) { SpawnBlock(c, n); });
}

bool GameController_Tiny::IsStuck() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            const NumberedBrick* b = field(x, y).Get();
            if (!b || b->Number() < kTop) return false;
        }
    return true;
}

NumberedBrick* GameController_Tiny::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(cell)) return nullptr;
    // The old brick is destroyed before its successor is stored, so the cell does not keep two
    // objects on screen.
    if (NumberedBrick* old = field.at(cell).Get()) DestroyImmediate(old->gameObject());
    GameObject* go = Instantiate(*brickTemplate->gameObject(), fieldTransform.Get());
    auto* brick = go->GetComponent<NumberedBrick>();
    RectTransform& t = go->transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.sizeDelta = GetBlockSize();
    t.anchoredPosition = GetBlockAnchoredPosition({float(cell.x), float(cell.y)});
    brick->SetNumber(number);
    brick->SetColorIndex(int(number));
    brick->UpdateColors(themeSO.get());
    field.at(cell) = brick;
    return brick;
}

void GameController_Tiny::Tap(Cell cell) {
    if (isPopping || !InField(cell) || gameState->IsGameOver()) return;
    const NumberedBrick* old = field.at(cell).Get();
    // An empty cell counts as 0, so its first tap gives a 1. A 3 would become 4, past kTop, and
    // the tap ends here with nothing recorded, scored or saved.
    const int64_t number = (old ? old->Number() : 0) + 1;
    if (number > kTop) return;
    NumberedBrick* brick = SpawnBlock(cell, number);
    if (!brick) return;
    RecordInput({ReplayInputKind::Act, cell.x, cell.y});
    gameState->AddScore(number);
    SaveGame();
    isPopping = true;
    brick->transform().localScale = {1.3f, 1.3f, 1};
    pop_.Kill();
    pop_ = DOScale(brick->transform(), 1, 0.3f).OnComplete(Guard([this] {
        isPopping = false;
        CheckGameOver();
    }));
}

bool GameController_Tiny::CheckLoadedState(std::string* why) const {
    // With no state there is nothing to find fault with. Otherwise 0, an empty cell, up to kTop is
    // accepted, so 4 and -1 are refused.
    if (!gameState) return true;
    return SavedStateCheck::Boards(
        *gameState, bricksCount, [](int64_t n) { return n >= 0 && n <= kTop; }, why);
}
