/*
 * Sends both triggers and direct plays through Enter, which stops the running clip, starts the one
 * for the new state and, when that completes, tells listeners and moves on.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"

void Animator::SetTrigger(const std::string& trigger) {
    Enter(trigger);
}
void Animator::Play(const std::string& state) {
    Enter(state);
}

void Animator::Enter(const std::string& state) {
    current_.Kill();
    // Recorded before the lookups, so the state changes even without a controller or a clip.
    state_ = state;
    if (!controller) return;
    if (state == "Default" && controller->resetPose) controller->resetPose(*gameObject());
    auto it = controller->states.find(state);
    if (it == controller->states.end() || !it->second.build) return;
    Tween t = it->second.build(*gameObject());
    if (!t) return;
    current_ = t;
    std::string next = it->second.next;
    Ref<Animator> self(this);
    t.SetLink(gameObject());
    t.OnComplete([self, state, next] {
        if (!self || self->state_ != state) return;
        self->onStateFinished.Invoke(state);
        // Checked again because a listener may have destroyed the animator or changed its state.
        if (self && !next.empty() && self->state_ == state) self->Enter(next);
    });
}

void Animator::OnDisable() {
    current_.Kill();
}
