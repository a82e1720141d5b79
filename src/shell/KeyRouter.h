// The one routing of keys for every screen. Escape (a phone's Back) closes the top panel, else
// puts back a held tray piece, else cancels an armed booster, else opens the pause panel during
// play; a game's start menu answers it by going back to the main menu. With no panel open, the
// board's cursor takes the arrows, Enter, Space, 1, 2, 3 and Tab.
#pragma once
#include "engine/Event.h"
#include "engine/Platform.h"
#include "engine/SingletonBehaviour.h"

class KeyRouter : public SingletonBehaviour<KeyRouter> {
    COMPONENT(KeyRouter)
  public:
    void Awake() override;
    void OnDestroy() override;

    // True when something answered the key.
    bool OnKey(KeyCode key);
    bool Back();

  private:
    ScopedConnection keyConnection;
};
