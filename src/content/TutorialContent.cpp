/*
 * Builds the tutorial's objects in code: a manager with its dialogue panel, and a hand cursor that
 * shows where to tap. Both follow one pattern: create the parts, keep the visible ones hidden,
 * then store references to them in the component that will show them. The hand's ripple is driven
 * by an animator whose two states are tweens made on demand.
 */
#include "content/TutorialContent.h"

#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

using namespace Vantrel;

namespace TutorialContent {

// Only creates the component on its own child object; DressManager does the rest and can also be
// used on a manager made elsewhere.
BaseTutorialManager* BuildManager(GameObject* root, const std::string& gameId, float dialogueTop) {
    auto* manager = GameObject::Create("Tutorial", root)->AddComponent<BaseTutorialManager>();
    DressManager(manager, root, gameId, dialogueTop);
    return manager;
}

void DressManager(BaseTutorialManager* manager, GameObject* root, const std::string& gameId,
                  float dialogueTop) {
    manager->gameObject()->transform().Stretch();
    // The key is derived from gameId, so the saved step belongs to one game.
    manager->SAVED_TUTORIAL_STEP_KEY = BaseTutorialManager::KeyFor(gameId);

    // Anchored to the middle of the top edge with y pointing up, so a dialogueTop of 200 puts the
    // panel 200 below that edge. It hangs under root, not under the manager's object.
    Image* panel = Ui::Shape("TutorialDialogue", root, {0.5f, 1}, {0, -dialogueTop}, {980, 130},
                             Palette::PanelLight, ShapeKind::RoundedRect, 36);
    // The panel and its text ignore touches, so taps meant for the game beneath get through.
    panel->raycastTarget = false;
    Text* text =
        Ui::Label("Text", panel->gameObject(), "", 40, Palette::Text, {0.5f, 0.5f}, {0, 0}, {920, 116});
    text->raycastTarget = false;
    panel->gameObject()->SetActive(false);
    manager->dialoguePanel = Ref<GameObject>(panel->gameObject());
    manager->dialogueText = Ref<Text>(text);
}

// A ring that swells and fades under the fingertip, again and again while tapping is shown.
static std::shared_ptr<const AnimatorController> RippleController() {
    auto c = std::make_shared<AnimatorController>();
    c->states["Tap"] = {[](GameObject& go) -> Tween {
                            RectTransform* t = &go.transform();
                            Sequence s;
                            // Resets the size at the start of each round. With 0.8 s of growth and
                            // a 0.2 s pause, a round lasts one second and repeats until the tween
                            // is stopped.
                            s.AppendCallback([t] { t->localScale = {0.4f, 0.4f, 1}; });
                            s.Append(DOScale(*t, 1.4f, 0.8f).SetEase(Ease::OutQuad));
                            s.AppendInterval(0.2f);
                            s.SetLoops(-1);
                            return s;
                        },
                        ""};
    // Brings the ring back to normal size almost at once, since a tap round may be interrupted at
    // any scale.
    c->states["NoTap"] = {[](GameObject& go) -> Tween { return DOScale(go.transform(), 1.f, 0.01f); }, ""};
    return c;
}

// The hand's origin is the fingertip: ring and tip sit at 0,0 and the other parts are offset from
// there, so placing the object on a target points at it exactly.
HandCursor* BuildHand(GameObject* root) {
    GameObject* hand = Ui::Node("HandCursor", root, {0.5f, 0.5f}, {0, 0}, {40, 40});
    hand->SetActive(false);
    Image* ripple =
        Ui::Shape("TouchEffect", hand, {0.5f, 0.5f}, {0, 0}, {150, 150}, Palette::Accent, ShapeKind::Ring);
    ripple->raycastTarget = false;
    ripple->shape.ringWidth = 14;  // a ring without a width draws nothing
    auto* animator = ripple->gameObject()->AddComponent<Animator>();
    animator->controller = RippleController();
    // The hand: a finger pointing up-left at the fingertip, on a palm below it.
    Image* shadow = Ui::Shape("Shadow", hand, {0.5f, 0.5f}, {64, -92}, {120, 150}, Palette::Shadow,
                              ShapeKind::RoundedRect, 50);
    // The palm sits 8 left of and 8 above its shadow; move both together to keep that gap.
    Image* palm = Ui::Shape("Palm", hand, {0.5f, 0.5f}, {56, -84}, {120, 150}, Color::White(),
                            ShapeKind::RoundedRect, 50);
    Image* finger = Ui::Shape("Finger", hand, {0.5f, 0.5f}, {18, -36}, {46, 110}, Color::White(),
                              ShapeKind::RoundedRect, 23);
    finger->transform().localRotation = 25;
    Image* tip = Ui::Shape("Tip", hand, {0.5f, 0.5f}, {0, 0}, {30, 30}, Palette::Accent, ShapeKind::Circle);
    // The cursor lies over the very thing to be tapped, so none of its images may catch the touch.
    for (Image* i : {shadow, palm, finger, tip}) i->raycastTarget = false;
    auto* cursor = hand->AddComponent<HandCursor>();
    cursor->touchEffectGO = Ref<GameObject>(ripple->gameObject());
    cursor->animator = Ref<Animator>(animator);
    return cursor;
}

}  // namespace TutorialContent
