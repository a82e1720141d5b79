#include "shell/KeyRouter.h"

#include "engine/EventSystem.h"
#include "engine/PopupUI.h"
#include "sdk/AdPlatform.h"
#include "shell/BoardCursor.h"
#include "shell/GameManager.h"

void KeyRouter::Awake() {
    if (!ClaimInstance()) return;
    Ref<KeyRouter> self(this);
    keyConnection = Input::OnKeyDown().Subscribe([self](KeyCode key) {
        if (self) self->OnKey(key);
    });
}

void KeyRouter::OnDestroy() {
    keyConnection.Disconnect();
}

bool KeyRouter::OnKey(KeyCode key) {
    // A full-screen advertisement answers its own keys; nothing under it moves meanwhile.
    if (const IAdPlatform* ads = AdPlatform::Current(); ads && ads->IsShowingFullScreenAd()) return true;
    if (key == KeyCode::Escape) return Back();
    // A panel over the board keeps the board's keys.
    if (PopupUI::Top()) return false;
    BoardCursor* cursor = BoardCursor::Active();
    return cursor && cursor->HandleKey(key);
}

bool KeyRouter::Back() {
    if (PopupUI* top = PopupUI::Top()) return top->OnBack();
    BoardCursor* cursor = BoardCursor::Active();
    BoardKeys* keys = cursor ? cursor->Keys() : nullptr;
    if (!keys) return false;
    if (keys->OnKeyPutBack() || keys->OnKeyCancelBooster()) return true;
    GameManager* manager = GameManager::Instance();
    if (!manager || !keys->IsInPlay()) return false;
    manager->PauseGame();
    return true;
}
