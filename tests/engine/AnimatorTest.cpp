// The animator: a trigger plays its clip and the state returns to "Default".
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
using Animation = EngineTest;

TEST_F(Animation, TriggerPlaysClipThenReturnsToDefault) {
    auto ctrl = std::make_shared<AnimatorController>();
    // Two loops of 0.1 seconds, up to 1.2 and back, take 0.2 seconds in all, so the 0.3 seconds
    // run below cover the whole clip.
    ctrl->states["Merge"] = {
        [](GameObject& g) { return DOScale(g.transform(), 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo); }};
    ctrl->resetPose = [](GameObject& g) { g.transform().localScale = Vec3::One(); };
    GameObject* go = GameObject::Create("a");
    auto* anim = go->AddComponent<Animator>();
    anim->controller = ctrl;
    std::vector<std::string> finished;
    anim->onStateFinished.Subscribe([&](std::string s) { finished.push_back(s); });
    anim->SetTrigger("Merge");
    // The state changes within SetTrigger itself, before any frame has run.
    EXPECT_EQ(anim->CurrentState(), "Merge");
    Seconds(0.3f);
    EXPECT_EQ(anim->CurrentState(), "Default");
    // The finished clip is reported once, and the return to "Default" is not reported as a
    // finished state.
    EXPECT_EQ(finished, (std::vector<std::string>{"Merge"}));
    EXPECT_EQ(go->transform().localScale, Vec3::One());
}
}  // namespace
