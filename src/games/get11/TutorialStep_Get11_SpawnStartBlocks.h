// Get11Blocks' opening step: the side UI away and the fixed board, then straight on.
#pragma once
#include "board/FieldPresetSO.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Get11_SpawnStartBlocks : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Get11_SpawnStartBlocks)
  public:
    TutorialStep_Get11_SpawnStartBlocks() = default;
    TutorialStep_Get11_SpawnStartBlocks(const TutorialStep_Get11_SpawnStartBlocks& o)
        : TutorialStepAbstract(o), fieldPreset(o.fieldPreset) {}

    FieldPresetSO fieldPreset;

    void Begin(bool continuing = false) override;
};

}  // namespace Vantrel
