/*
 * Drives a component's lifecycle hooks and steps its routines. Awake and Start run at most once,
 * while OnEnable and OnDisable alternate, paired by a flag. Hooks and routine steps are arbitrary
 * code that may destroy the component, so the code holds a Ref to itself and checks it before
 * touching members again.
 */
#include "engine/Component.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

Component::~Component() {
    MarkDead();
}

RectTransform& Component::transform() const {
    return go_->transform();
}
const std::string& Component::name() const {
    return go_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_ && IsAlive() && go_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // On an inactive object just the flag changes; CallAwakeAndEnable reads it when it is next
    // called.
    if (!go_ || !go_->activeInHierarchy()) return;
    if (e) {
        CallAwakeAndEnable();
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::CallAwakeAndEnable() {
    Ref<Component> self(this);
    if (!awake_) {
        // Set before the hook, so a nested call from inside Awake does not run it again.
        awake_ = true;
        Awake();
    }
    // Awake may have destroyed this component or deactivated its object; OnEnable must then not
    // run.
    if (!self || !go_ || !go_->activeInHierarchy()) return;
    if (enabled_ && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    }
}

void Component::CallDisable() {
    // Routines belong to the active object: deactivating it ends them.
    routines_.clear();
    if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::CallStartIfNeeded() {
    if (started_ || !isActiveAndEnabled()) return;
    started_ = true;
    Start();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.Valid() || !go_ || !go_->activeInHierarchy()) return {};
    auto r = std::make_shared<Routine>(std::move(routine));
    // Listed before its first step, so code run by that step can already find and stop it.
    routines_.push_back(r);
    Ref<Component> self(this);
    if (!r->Step() && self) {
        // Searched for again, since the step may have changed the list and made an older iterator
        // invalid.
        auto it = std::find(routines_.begin(), routines_.end(), r);
        if (it != routines_.end()) routines_.erase(it);
    }
    return Coroutine(r);
}

void Component::StopCoroutine(const Coroutine& c) {
    auto r = c.Lock();
    if (!r) return;
    auto it = std::find(routines_.begin(), routines_.end(), r);
    if (it != routines_.end()) routines_.erase(it);
}

void Component::StopAllCoroutines() {
    routines_.clear();
}

int Component::RunningCoroutines() const {
    return int(routines_.size());
}

double Component::SecondsUntilRoutines() const {
    double soonest = INFINITY;
    // Matches StepRoutines, which runs nothing once destruction is pending, so there is nothing to
    // wake up for.
    if (destroyPending_) return soonest;
    for (const auto& r : routines_) soonest = std::min(soonest, r->SecondsUntilReady());
    return soonest;
}

void Component::StepRoutines() {
    if (routines_.empty()) return;
    // An object already marked for destruction runs none of its pending routines.
    if (destroyPending_) return;
    // A pending destruction of any ancestor takes this object with it, so its routines stop too.
    for (GameObject* g = go_; g; g = g->parent())
        if (g->IsDestroyPending()) return;
    Ref<Component> self(this);
    // The copy also shares ownership, so a routine that stops itself stays alive until its step
    // returns. Ones started meanwhile wait for the next call.
    auto list = routines_;  // a step may start or stop routines
    for (auto& r : list) {
        if (!self || !go_ || !go_->activeInHierarchy()) return;
        // Skips a routine that an earlier one in this pass has stopped.
        if (std::find(routines_.begin(), routines_.end(), r) == routines_.end()) continue;
        if (!r->Step()) {
            if (!self) return;
            auto it = std::find(routines_.begin(), routines_.end(), r);
            if (it != routines_.end()) routines_.erase(it);
        }
    }
}
