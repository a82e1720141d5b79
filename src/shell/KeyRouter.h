// The one routing of keys for every screen. Escape (a phone's Back) closes the top panel, else
// puts back a held tray piece, else cancels an armed booster, else opens the pause panel during
// play; a game's start menu answers it by going back to the main menu. Every other key goes to
// the focus: the controls of the top panel, or on a game screen its buttons and its board, where
// the board's cursor takes the arrows, Enter, Space, 1, 2, 3 and Tab.
#pragma once
#include "engine/Event.h"
#include "engine/Platform.h"
#include "engine/SingletonBehaviour.h"
#include "shell/KeyFocus.h"

class BoardCursor;
class PopupUI;

class KeyRouter : public SingletonBehaviour<KeyRouter> {
    COMPONENT(KeyRouter)
  public:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // True when something answered the key.
    bool OnKey(KeyCode key, bool repeat = false);
    bool Back();
    KeyFocus& Focus() { return focus_; }

  private:
    // The board's cursor when the board may have keys now (no panel over it, or one that leaves
    // them to it), else null.
    static BoardCursor* OpenBoard(PopupUI* top);

    ScopedConnection keyConnection, repeatConnection;
    KeyFocus focus_;
};
