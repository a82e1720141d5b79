// The popup that celebrates a newly unlocked X2Blocks block: half, new block and double side by
// side, the diamond reward, and the claim buttons.
#pragma once

class GameObject;
class NewBlockUnlockedPopup;

namespace X2BlocksPopup {
// Built inactive under `board`; the caller raises and wakes it.
NewBlockUnlockedPopup* Build(GameObject* board);
}  // namespace X2BlocksPopup
