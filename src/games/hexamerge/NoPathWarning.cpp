/*
 * Turns the controller's NoPath event into the animator's "Play" trigger. Start makes the
 * subscription, so a controller assigned later is not heard.
 */
#include "games/hexamerge/NoPathWarning.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "games/hexamerge/GameControllerHexagonal.h"

void NoPathWarning::Start() {
    GameControllerHexagonal* controller = gameController.Get();
    if (!controller) return;
    Ref<NoPathWarning> self(this);
    noPathConnection = controller->NoPath.Subscribe([self] {
        if (self) self->OnNoPath();
    });
}

void NoPathWarning::OnNoPath() {
    ++playCount;
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Play");
}
