// The X2Blocks board's tutorial manager: a BaseTutorialManager of its own type, so the board's
// tutorial can be told apart from the others.
#pragma once
#include "tutorial/BaseTutorialManager.h"

namespace Vantrel {

class TutorialManager_X2Block : public BaseTutorialManager {
    COMPONENT(TutorialManager_X2Block)
};

}  // namespace Vantrel
