#include "content/BrickAnimations.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace {
GameObject& Body(GameObject& brick) {
    GameObject* body = brick.Find("Body");
    return body ? *body : brick;
}

Image* Face(GameObject& brick) {
    GameObject* face = Body(brick).Find("Face");
    return face ? face->GetComponent<Image>() : nullptr;
}

void RestPose(GameObject& brick) {
    GameObject& body = Body(brick);
    body.transform().localScale = Vec3::One();
    body.transform().localRotation = 0;
    if (auto* group = body.GetComponent<CanvasGroup>()) group->alpha = 1;
    if (Image* face = Face(brick)) face->outlineWidth = 0;
}

Tween Fade(GameObject& go, float alpha, float duration) {
    auto* group = go.GetComponent<CanvasGroup>();
    if (!group) group = go.AddComponent<CanvasGroup>();
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

// Wide and low on impact, a little overshoot upwards, then rest.
Tween Land(GameObject& brick) {
    RestPose(brick);
    RectTransform& t = Body(brick).transform();
    Sequence s;
    s.Append(DOScale(t, Vec3{1.14f, 0.84f, 1}, 0.07f).SetEase(Ease::OutQuad));
    s.Append(DOScale(t, Vec3{0.95f, 1.06f, 1}, 0.08f).SetEase(Ease::InOutSine));
    s.Append(DOScale(t, Vec3::One(), 0.1f).SetEase(Ease::OutQuad));
    return s;
}

Tween Merge(GameObject& brick) {
    RestPose(brick);
    RectTransform& t = Body(brick).transform();
    Sequence s;
    s.Append(DOScale(t, 1.22f, 0.08f).SetEase(Ease::OutQuad));
    s.Append(DOScale(t, 1.f, 0.16f).SetEase(Ease::OutBack));
    return s;
}

// Chosen (the first block of a swap, a selection): lit by a white rim and breathing a little
// larger until told to stop; a chosen block stands out, it never darkens.
Tween Blink(GameObject& brick) {
    RestPose(brick);
    GameObject& body = Body(brick);
    if (Image* face = Face(brick)) {
        face->outlineWidth = std::max(4.f, face->transform().Size().x * 0.06f);
        face->outlineColor = Color(1, 1, 1, 0.95f);
    }
    Sequence s;
    s.Append(DOScale(body.transform(), 1.1f, 0.35f).SetEase(Ease::InOutSine));
    s.Append(DOScale(body.transform(), 1.02f, 0.35f).SetEase(Ease::InOutSine));
    s.SetLoops(-1);
    return s;
}

// Done within the 0.25 s after which the brick is removed.
Tween DestroyClip(GameObject& brick) {
    RestPose(brick);
    GameObject& body = Body(brick);
    Sequence s;
    s.Append(DOScale(body.transform(), 1.12f, 0.06f).SetEase(Ease::OutQuad));
    s.Append(DOScale(body.transform(), 0.1f, 0.17f).SetEase(Ease::InBack));
    s.Insert(0.06f, Fade(body, 0, 0.17f).SetEase(Ease::InQuad));
    s.Insert(0.06f, DOLocalRotate(body.transform(), 14, 0.17f).SetEase(Ease::InQuad));
    return s;
}

// Lifted while it travels (the move itself lasts 1 s), set down on arrival.
Tween Swap(GameObject& brick) {
    RestPose(brick);
    RectTransform& t = Body(brick).transform();
    Sequence s;
    s.Append(DOScale(t, 1.18f, 0.25f).SetEase(Ease::OutBack));
    s.AppendInterval(0.55f);
    s.Append(DOScale(t, 0.94f, 0.12f).SetEase(Ease::InQuad));
    s.Append(DOScale(t, 1.f, 0.15f).SetEase(Ease::OutQuad));
    return s;
}

std::shared_ptr<const AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    c->states["Land"] = {Land, "Default"};
    c->states["Merge"] = {Merge, "Default"};
    c->states["Blink"] = {Blink, ""};
    c->states["Destroy"] = {DestroyClip, ""};
    c->states["Swap"] = {Swap, "Default"};
    c->resetPose = RestPose;
    return c;
}
}  // namespace

namespace BrickAnimations {
std::shared_ptr<const AnimatorController> Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}
}  // namespace BrickAnimations
