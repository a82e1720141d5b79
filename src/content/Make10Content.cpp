/*
 * Builds the Make10 screen out of code-made objects and registers each piece as a template under
 * its key. BuildBoard looks the brick, cell, counter and reward up through Templates and hands
 * them to the controller, so they have to be registered before a board is built. Bricks and
 * counters each share one animator controller, whose states are functions that return a tween for
 * the object they are given. BuildTutorial runs on a board that already exists and ties the lesson
 * to its controller.
 */
#include "content/Make10Content.h"

#include "board/NumberedBrick.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/BrickAnimations.h"
#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "content/TutorialContent.h"
#include "content/Ui.h"
#include "engine/CanvasGroup.h"
#include "engine/Templates.h"
#include "games/make10/GameController_Make10.h"
#include "games/make10/TutorialStep_Make10_123.h"
#include "games/make10/TutorialStep_Make10_4.h"
#include "tutorial/TimerStep.h"
#include "vfx/DiamonVFX.h"

namespace {
using Make10Content::kCellSize;
// 6 cells of 140 make a field of 840 x 840. Centred at x = -60 on the 1080-wide screen it spans
// -480 to 360, leaving 60 units on the left and 180 on the right for the 104-wide counters.
constexpr Vec2 kFieldSize{Make10Content::kColumns * kCellSize, Make10Content::kRows* kCellSize};
// From the screen's centre: left of the middle, so the row sums fit on the right.
constexpr Vec2 kFieldCentre{-60, 215};
constexpr float kTrayY = 500;  // the tray's centre, from the bottom edge
constexpr float kSlotSpacing = 340;
// A slot's box is three cells, 420 units, so at this scale it takes about 260 and fits within the
// 340 between slot centres.
constexpr float kRestScale = 0.62f;
constexpr float kLift = 190;       // the held bar's lowest block above the finger
// Times kRestScale this is about 347, close to kSlotSpacing, so a larger value would make
// neighbouring hit areas overlap noticeably.
constexpr float kTouchSize = 560;  // each slot's hit area, in full-size units
constexpr Vec2 kCounterSize{104, 66};
constexpr Color kCounterColor = Palette::BackgroundDeep;
constexpr Color kTargetColor = Palette::Accent;
constexpr Color kOverColor = Palette::Negative;
constexpr float kDialogueTop = 174;  // the lesson's line, over the hint and above the board

// Tweens the alpha of the object's CanvasGroup, adding the group on first use. The getter and
// setter keep a raw pointer to that group, so the tween must not run on after the object is
// destroyed.
Tween Fade(GameObject& go, float alpha, float duration) {
    auto* group = go.GetComponent<CanvasGroup>();
    if (!group) group = go.AddComponent<CanvasGroup>();
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

// Animating the child leaves the root's own scale alone. A brick without a "Body" child is
// animated as a whole.
GameObject& Body(GameObject& brick) {
    GameObject* body = brick.Find("Body");
    return body ? *body : brick;
}

// The anchor of a merge: a bright pop as it becomes a 10, then it shrinks away within the
// 0.35 s before it is removed.
Tween AnchorMerge(GameObject& brick) {
    GameObject& b = Body(brick);
    // Set at once, while the sequence is being built, so a scale left over from an earlier
    // animation does not carry into the pop.
    b.transform().localScale = Vec3::One();
    Sequence s;
    s.Append(DOScale(b.transform(), 1.3f, 0.1f).SetEase(Ease::OutBack));
    s.AppendInterval(0.05f);
    s.Append(DOScale(b.transform(), 0.1f, 0.18f).SetEase(Ease::InBack));
    // Insert takes a time from the start of the sequence, not from the end of the last tween. The
    // pop fills 0 to 0.1, the pause runs to 0.15 and the shrink to 0.33; this fade runs from 0.17
    // to 0.32, so all of it ends before the 0.35 s removal.
    s.Insert(0.17f, Fade(b, 0, 0.15f));
    return s;
}

// Built on the first call and shared by the Make10 bricks after that, hence const: a change to it
// would show on all of them.
std::shared_ptr<const AnimatorController> BrickController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Works on a copy of the common brick controller, so replacing "Merge" here leaves the
        // bricks of other boards with their own merge and keeps the remaining states as they are.
        auto c = std::make_shared<AnimatorController>(*BrickAnimations::Controller());
        c->states["Merge"] = {AnchorMerge, ""};
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// A counter pops when its sum changes; at the target it flares and its gold pill flickers.
Tween CounterPop(GameObject& counter) {
    RectTransform& t = counter.transform();
    t.localScale = Vec3::One();
    GameObject* target = counter.Find("Target");
    Sequence s;
    // The pill's active flag picks the animation, so Target has to be switched on or off before
    // this state is played.
    if (target && target->activeSelf()) {
        s.Append(DOScale(t, 1.45f, 0.1f).SetEase(Ease::OutQuad));
        s.Append(DOScale(t, 1.f, 0.3f).SetEase(Ease::OutBack));
        // Two rings of light leave the pill.
        if (GameObject* glow = target->Find("Glow")) {
            RectTransform& g = glow->transform();
            // One Glow object serves both rings, which start at 0 and 0.22 s. The last one ends at
            // 0.52 s, after the pill's own 0.4 s pop.
            for (int i = 0; i < 2; ++i) {
                const float at = 0.22f * float(i);
                // A ring leaves Glow enlarged and transparent, so it is put back to normal size
                // and 0.8 alpha at the moment each ring starts.
                s.InsertCallback(at, [glow] {
                    glow->transform().localScale = Vec3::One();
                    if (auto* group = glow->GetComponent<CanvasGroup>()) group->alpha = 0.8f;
                });
                s.Insert(at, DOScale(g, 1.9f, 0.3f).SetEase(Ease::OutQuad));
                s.Insert(at, Fade(*glow, 0, 0.3f).SetEase(Ease::InQuad));
            }
        }
        return s;
    }
    // An ordinary change of sum gets a smaller and quicker pop: 1.22 instead of 1.45, over in 0.24
    // s.
    s.Append(DOScale(t, 1.22f, 0.08f).SetEase(Ease::OutQuad));
    s.Append(DOScale(t, 1.f, 0.16f).SetEase(Ease::OutBack));
    return s;
}

std::shared_ptr<const AnimatorController> CounterController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states[NumberCounter::On] = {CounterPop, "Default"};
        // Undoes what a pop cut short can leave behind: the counter's scale and a visible glow.
        // The glow's scale needs no reset, because each ring sets it before it shows.
        c->resetPose = [](GameObject& go) {
            go.transform().localScale = Vec3::One();
            // The path follows the object names given in BuildCounter; renaming Target or Glow
            // there would make this lookup find nothing and skip the reset.
            if (GameObject* glow = go.Find("Target/Glow"))
                if (auto* group = glow->GetComponent<CanvasGroup>()) group->alpha = 0;
        };
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void BuildTray(GameObject* root, GameController_Make10* controller) {
    // kTrayY is the tray's centre, so half of its 300 height is taken off to place its bottom edge
    // at 350.
    GameObject* tray = Ui::Node("Tray", root, {0.5f, 0}, {0, kTrayY - 150}, {1080, 300});
    for (int i = 0; i < Make10Content::kSlots; ++i) {
        // Gives x = -340, 0 and 340. The 1 is the middle index of three slots, so it has to change
        // along with kSlots.
        const float x = (float(i) - 1) * kSlotSpacing;
        const Vec2 size{3 * kCellSize, 3 * kCellSize};
        FigureController* figure = BoardContent::BuildFigureSlot(
            "Figure" + std::to_string(i), tray, {0.5f, 0.5f}, {x, 0}, size, kRestScale, kLift);
        // A generous invisible hit area: a single block is easy to pick up.
        auto* touch = Ui::Shape("TouchArea", figure->gameObject(), {0.5f, 0.5f}, {0, 0},
                                {kTouchSize, kTouchSize}, Color(0, 0, 0, 0), ShapeKind::Rect, 0);
        // The shape has zero alpha and exists just to catch the finger, unlike the decorative
        // shapes here, which turn this flag off.
        touch->raycastTarget = true;
        // Slots are added from left to right, so an index in figureControllers is also the
        // position in the tray.
        controller->figureControllers.emplace_back(figure);
    }
}

}  // namespace

namespace Make10Content {
GameObject* BuildBrick(GameObject* parent) {
    GameObject* root = BrickTemplates::BuildNumberedBrick(parent, ShapeKind::RoundedRect, kCellSize);
    auto* brick = root->GetComponent<NumberedBrick>();
    // One or two digits: the number fills most of the tile.
    if (brick->label) {
        brick->label->fontSize = kCellSize * 0.58f;
        brick->label->shadow = true;
        brick->label->shadowColor = Color(0, 0, 0, 0.22f);
    }
    // Swaps the template's controller for the one with the Make10 merge; a brick without an
    // Animator is left as it is.
    if (auto* animator = root->GetComponent<Animator>()) animator->controller = BrickController();
    return root;
}

GameObject* BuildCell(GameObject* parent) {
    GameObject* root = BrickTemplates::BuildCell(parent, ShapeKind::RoundedRect, kCellSize);
    auto* cell = root->GetComponent<Block>();
    // The same colour goes into originalColor below. Change both together, or a cell put back to
    // its original colour would differ from one never highlighted.
    if (cell->image) cell->image->color = Color(1, 1, 1, 0.07f);
    cell->originalColor = Color(1, 1, 1, 0.07f);
    // Where the held bar would land: a pale warm glow.
    cell->highlightColor = Color(1, 0.94f, 0.72f, 0.6f);
    return root;
}

GameObject* BuildCounter(GameObject* parent) {
    GameObject* root = GameObject::Create("NumberCounter", parent);
    // Anchored to the parent's lower left corner with a central pivot, so a position given to a
    // counter is its centre measured from that corner.
    root->transform().Anchor({0, 0}, {0, 0}, kCounterSize);
    root->transform().pivot = {0.5f, 0.5f};
    // Half the height, 33, which rounds the ends of the pill into half circles.
    const float radius = kCounterSize.y / 2;
    const Vec2 textBox = kCounterSize - Vec2{12, 8};
    Ui::Shape("Pill", root, {0.5f, 0.5f}, {0, 0}, kCounterSize, kCounterColor, ShapeKind::RoundedRect, radius)
        ->raycastTarget = false;
    // Created before the label, so the red stays behind the number; Target is created after it and
    // therefore covers it.
    Image* over = Ui::Shape("Over", root, {0.5f, 0.5f}, {0, 0}, kCounterSize, kOverColor,
                            ShapeKind::RoundedRect, radius);
    over->raycastTarget = false;
    Text* label = Ui::Label("Label", root, "0", 44, Palette::Text, {0.5f, 0.5f}, {0, 1}, textBox);
    label->shadow = true;
    // At the target a gold pill covers the sum and writes it dark.
    Image* target = Ui::Shape("Target", root, {0.5f, 0.5f}, {0, 0}, kCounterSize, kTargetColor,
                              ShapeKind::RoundedRect, radius);
    target->raycastTarget = false;
    Image* glow = Ui::Shape("Glow", target->gameObject(), {0.5f, 0.5f}, {0, 0}, kCounterSize, kTargetColor,
                            ShapeKind::RoundedRect, radius);
    glow->raycastTarget = false;
    // The glow starts invisible and shows just while CounterPop plays its rings.
    glow->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // A child of Target, so it appears and disappears with the gold pill. The counter is given
    // both labels, as each carries its own copy of the sum.
    Text* dark =
        Ui::Label("Label", target->gameObject(), "0", 44, Palette::Background, {0.5f, 0.5f}, {0, 1}, textBox);
    auto* counter = root->AddComponent<NumberCounter>();
    counter->label = label;
    counter->highlightedLabel = dark;
    counter->highlightedBG = over->gameObject();
    counter->targetBG = target->gameObject();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = CounterController();
    counter->animator = animator;
    return root;
}

GameObject* BuildDiamonReward(GameObject* parent) {
    GameObject* root = Ui::Node("DiamonReward", parent, {0.5f, 0.5f}, {0, 0}, {380, 170});
    // One flag on the group lets touches through the whole reward, including the icons and the
    // text, whose own raycast flags are not cleared here.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Ui::Shape("Pill", root, {0.5f, 0.5f}, {0, 0}, {340, 140}, Palette::BackgroundDeep.WithAlpha(0.88f),
              ShapeKind::RoundedRect, 70)
        ->raycastTarget = false;
    ShellUi::DiamondIcon(root, 100, {-90, 0});
    for (Vec2 spark : {Vec2{-160, 58}, Vec2{150, 52}, Vec2{140, -62}}) ShellUi::DiamondIcon(root, 36, spark);
    Text* count = Ui::Label("Count", root, "+0", 80, Palette::Accent, {0.5f, 0.5f}, {50, 2}, {190, 110});
    count->shadow = true;
    root->AddComponent<DiamonVFX>()->countText = count;
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("Make10", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    Ui::Label("Hint", root, "Make a row or a column add up to 10", 40, Palette::TextDim, {0.5f, 1}, {0, -240},
              {960, 56});
    GameObject* field = BoardContent::BuildFieldFrame(root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    // The sums sit around the board, outside its clipping.
    GameObject* counters = Ui::Node("Counters", root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root, {SoundId::Click, SoundId::Landing, SoundId::MoveBack, SoundId::Merging, SoundId::CollectDiamon,
               SoundId::OutOfMove, SoundId::Destroying, SoundId::Bomb, SoundId::Error});

    auto* controller = root->AddComponent<GameController_Make10>();
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->numbersParent = counters;
    controller->soundCollection = sounds;
    // A template that is not found leaves its controller field unset, and the board is still
    // built. The two GameObject templates further down need no component, so they are stored as
    // returned.
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<NumberedBrick>();
    if (GameObject* cell = Templates::Get(kCell))
        controller->emptyBrickTemplate = cell->GetComponent<Block>();
    if (GameObject* counter = Templates::Get(kCounter))
        controller->numberCounterTemplate = counter->GetComponent<NumberCounter>();
    controller->diamonRewardTemplate = Templates::Get(kDiamonReward);
    controller->informationPopupTemplate = Templates::Get("VFXs/InformationText");
    BuildTray(root, controller);

    // Above the advertisement banner's strip.
    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::Make10).boosterOffer,
                                    {0, ShellUi::kBannerHeight + 12}, {1000, 220});
    ShellContent::AttachGameScreen(root, GameName::Make10, controller);
    return root;
}

void Register() {
    Templates::Register(kBrick, [](GameObject* holder) { return BuildBrick(holder); });
    Templates::Register(kCell, [](GameObject* holder) { return BuildCell(holder); });
    Templates::Register(kCounter, [](GameObject* holder) { return BuildCounter(holder); });
    Templates::Register(kDiamonReward, [](GameObject* holder) { return BuildDiamonReward(holder); });
    // Registered last because BuildBoard looks up the four templates above.
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// The middle row holds 1 and 2; the fixed bar 3 + 4 dropped anywhere in it makes 10, the row
// merges and clears, and a normal tray follows.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    // The cast is unchecked: the shell passed in must be the GameController_Make10 of this same
    // board.
    auto* controller = static_cast<GameController_Make10*>(shell);
    using namespace Vantrel;
    BaseTutorialManager* manager = TutorialContent::BuildManager(root, "Make10", kDialogueTop);
    HandCursor* hand = TutorialContent::BuildHand(root);
    auto* teach = TutorialContent::AddStep<TutorialStep_Make10_123>(manager, "Step1_DragBar",
                                                                    "Drag 3 + 4 next to 1 + 2 to make 10.");
    // The preset and the figure below are copied into the step; if either fails to load, the step
    // keeps its default for it.
    if (auto preset = FieldPresetSO::Load("Make10/TutorialField")) teach->fieldPreset = *preset;
    if (auto figure = FigureMake10SO::Load("Make10/TutorialFigure")) teach->figurePreset = *figure;
    teach->cursor = Ref<HandCursor>(hand);
    teach->endPosition = {2, 3};
    auto* praise = TutorialContent::AddStep<TimerStep>(manager, "Step2_Merged",
                                                       "A row or column that adds up to 10 clears. Nice!");
    praise->time = 1.5f;
    TutorialContent::AddStep<TutorialStep_Make10_4>(manager, "Step4_PlayOn", "Now make tens on your own.");
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace Make10Content
