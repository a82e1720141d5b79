#include "shell/KeyRouter.h"

#include "engine/EventSystem.h"
#include "engine/PopupUI.h"
#include "sdk/AdPlatform.h"
#include "shell/BoardCursor.h"
#include "shell/GameManager.h"
#include "shell/HiddenPopup.h"
#include "shell/MobileDebug.h"
#include "shell/StatusUI.h"

void KeyRouter::Awake() {
    if (!ClaimInstance()) return;
    Ref<KeyRouter> self(this);
    keyConnection = Input::OnKeyDown().Subscribe([self](KeyCode key) {
        if (self) self->OnKey(key);
    });
    repeatConnection = Input::OnKeyRepeat().Subscribe([self](KeyCode key) {
        if (self) self->OnKey(key, true);
    });
}

void KeyRouter::OnDestroy() {
    keyConnection.Disconnect();
    repeatConnection.Disconnect();
}

namespace {
// A developer panel that is open closes; false when there is none.
template <typename TPanel>
bool HideShown(TPanel* panel) {
    if (!panel || !panel->content || !panel->content->activeInHierarchy()) return false;
    panel->Hide();
    return true;
}
}  // namespace

BoardCursor* KeyRouter::OpenBoard(PopupUI* top) {
    BoardCursor* cursor = BoardCursor::Active();
    if (!cursor || (top && !top->PassesBoardKeys())) return nullptr;
    return cursor;
}

void KeyRouter::LateUpdate() {
    PopupUI* top = PopupUI::Top();
    focus_.Refresh(top, OpenBoard(top));
}

bool KeyRouter::OnKey(KeyCode key, bool repeat) {
    // The board's own key readers see this frame's keys only when the board takes them.
    if (BoardCursor* active = BoardCursor::Active()) active->SetKeyControllersEnabled(false);
    // A full-screen advertisement answers its own keys; nothing under it moves meanwhile.
    if (const IAdPlatform* ads = AdPlatform::Current(); ads && ads->IsShowingFullScreenAd()) return true;
    if (key == KeyCode::Escape) {
        if (repeat) return false;
        focus_.NoteKey();
        return Back();
    }
    PopupUI* top = PopupUI::Top();
    if (top && top->OnKey(key, repeat)) return true;
    return focus_.HandleKey(key, repeat, top, OpenBoard(top));
}

bool KeyRouter::Back() {
    // The panels that are not popups lie over all of them: the status panel, the developer's.
    if (StatusUI* status = StatusUI::Instance(); status && status->OnBack()) return true;
    if (HideShown(MobileDebug::Instance()) || HideShown(HiddenPopup::Instance())) return true;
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
