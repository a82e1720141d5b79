/*
 * Shows, moves and hides a pointing hand. One stored tween drives the movement, and ShowAt, Hide
 * and GlideTo each kill it first, so two glides do not compete.
 */
#include "tutorial/HandCursor.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Vantrel {

void HandCursor::Awake() {
    if (touchEffectGO) touchEffectGO->SetActive(false);
}

void HandCursor::ShowTouchEffect() {
    if (touchEffectGO) touchEffectGO->SetActive(true);
    if (animator) animator->SetTrigger("Tap");
}

void HandCursor::HideTouchEffect() {
    if (touchEffectGO) touchEffectGO->SetActive(false);
    if (animator) animator->SetTrigger("NoTap");
}

void HandCursor::ShowAt(Vec2 world) {
    // A glide still running would pull the hand away from the point set next.
    glide.Kill();
    transform().SetWorldPosition(world);
    gameObject()->SetActive(true);
}

void HandCursor::Hide() {
    glide.Kill();
    // Clears the ripple, so the next ShowAt starts without it.
    HideTouchEffect();
    gameObject()->SetActive(false);
}

Tween HandCursor::GlideTo(Vec2 world, float seconds) {
    glide.Kill();
    glide = DOWorldMove(transform(), world, seconds).SetEase(Ease::InOutQuad);
    return glide;
}

}  // namespace Vantrel
