// X2Blocks' opening step: the fixed board, a 2 to launch and a 4 next, then straight on.
#pragma once
#include "board/FieldPresetSO.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_X2Block_SpawnStartBlocks : public TutorialStepAbstract {
    COMPONENT(TutorialStep_X2Block_SpawnStartBlocks)
  public:
    TutorialStep_X2Block_SpawnStartBlocks() = default;
    TutorialStep_X2Block_SpawnStartBlocks(const TutorialStep_X2Block_SpawnStartBlocks& o)
        : TutorialStepAbstract(o), fieldPreset(o.fieldPreset) {}

    FieldPresetSO fieldPreset;

    void Begin(bool continuing = false) override;
};

}  // namespace Vantrel
