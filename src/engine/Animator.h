// Named states driven by triggers, with procedural clips: a clip builds a tween sequence on the
// object when its state is entered; when it ends the animator returns to its resting state
// ("Default") unless the clip says otherwise.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

struct AnimationClip {
    // Builds the animation on the object; the returned tween's end ends the state.
    std::function<Tween(GameObject& go)> build;
    std::string next = "Default";  // state after the clip; "" stays in the state
};

struct AnimatorController {
    std::map<std::string, AnimationClip> states;    // by state name; a trigger enters the state of its name
    std::function<void(GameObject& go)> resetPose;  // applied when entering "Default"
};

class Animator : public Component {
    COMPONENT(Animator)
  public:
    Animator() = default;
    Animator(const Animator& o) : Component(o), controller(o.controller) {}
    std::shared_ptr<const AnimatorController> controller;
    Event<std::string> onStateFinished;

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& state);
    const std::string& CurrentState() const { return state_; }
    bool IsPlaying() const { return current_.IsActive(); }
    void OnDisable() override;

  private:
    void Enter(const std::string& state);
    std::string state_ = "Default";
    Tween current_;
};
