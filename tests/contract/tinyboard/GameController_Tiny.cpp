#include "GameController_Tiny.h"

#include "board/SavedStateCheck.h"

void GameController_Tiny::StartGame() {
    isPopping = false;
    if (IsTutorialPending()) {
        gameState->SetScore(0);
        gameState->SetIsGameOver(false);
        BeginTutorialIfPending();
        return;
    }
    if (!gameState->IsGameOver() &&
        ForEachSavedBrick(gameState->GetField(), [this](Cell c, int64_t n) { SpawnBlock(c, n); }))
        return;
    gameState->SetScore(0);
    gameState->SetIsGameOver(false);
    SpawnBlock({1, 1}, 1);
    SaveGame();
}

void GameController_Tiny::SaveGame() {
    if (!gameState) return;
    gameState->SetField(FieldNumbers());
    PlayerProgress::Current().SaveGameState(name());
}

void GameController_Tiny::CheckGameOver() {
    bool stuck = true;
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            const NumberedBrick* b = field(x, y).Get();
            stuck = stuck && b && b->Number() >= kTop;
        }
    gameState->SetIsGameOver(stuck);
    SaveGame();
    if (stuck) OnGameOver();
}

NumberedBrick* GameController_Tiny::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(cell)) return nullptr;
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
    const int64_t number = (old ? old->Number() : 0) + 1;
    if (number > kTop) return;
    NumberedBrick* brick = SpawnBlock(cell, number);
    if (!brick) return;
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
    if (!gameState) return true;
    return SavedStateCheck::Boards(
        *gameState, bricksCount, [](int64_t n) { return n >= 0 && n <= kTop; }, why);
}
