// The booster state every board shares for the whole run: the preset chosen last and the
// event that reports each execution's outcome to the board that armed it.
#pragma once
#include "boosters/BoosterPreset.h"
#include "engine/Event.h"

class BoostersController {
  public:
    // Created on first use; lives for the whole run.
    static BoostersController& Instance();

    BoosterPreset currentPreset;
    const BoosterPreset& CurrentBooster() const { return currentPreset; }
    void SetCurrentBooster(const BoosterPreset& preset) { currentPreset = preset; }

    // (preset, succeed) after every execution; boards subscribe through a scoped connection.
    Event<const BoosterPreset&, bool> BoosterProceeded;
    void CallBoosterProceededEvent(bool succeed);

    // Forgets the current preset and every subscriber (tests).
    static void Reset();

  private:
    BoostersController() = default;
};
