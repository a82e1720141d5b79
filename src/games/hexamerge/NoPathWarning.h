// The "no path" message of HexaMerge: plays its animation whenever the board reports that the
// chosen cell cannot be reached.
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

class GameControllerHexagonal;

class NoPathWarning : public Component {
    COMPONENT(NoPathWarning)
  public:
    Ref<GameControllerHexagonal> gameController;

    NoPathWarning() = default;
    NoPathWarning(const NoPathWarning& o) : Component(o), gameController(o.gameController) {}

    void Start() override;
    void OnNoPath();
    // How often the warning has been played (for tests and scripts).
    int PlayCount() const { return playCount; }

  private:
    ScopedConnection noPathConnection;
    int playCount = 0;
};
