#include "content/HexaMergeContent.h"

#include <cmath>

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
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Templates.h"
#include "games/hexamerge/GameControllerHexagonal.h"
#include "games/hexamerge/NoPathWarning.h"
#include "games/hexamerge/TutorialStep_HexaMerge_PlayOn.h"
#include "games/hexamerge/TutorialStep_HexaMerge_TouchHere.h"
#include "tutorial/TimerStep.h"

namespace {
using namespace HexaMergeContent;

// Columns are kStep apart; a flat-topped hexagon is 4/3 of that wide and sqrt(3)/2 of its width
// high, so the shifted columns interlock into a honeycomb.
constexpr float kStep = 142;
constexpr float kHexWidth = kStep * 4 / 3;
const float kHexHeight = kHexWidth * std::sqrt(3.f) / 2;
const Vec2 kFieldSize{kColumns * kStep, (kRows + 0.5f) * kHexHeight};
constexpr Vec2 kFieldCentre{0, -3};  // from the screen's centre
constexpr float kNextY = -236;       // the previews' top edge, from the top of the screen
constexpr Vec2 kBoosterRowPos{0, ShellUi::kBannerHeight + 12};  // above the banner strip
// The lesson's line, from the top of the screen: below the board, where the boosters are hidden
// meanwhile, since the previews' panel takes the top.
constexpr float kDialogueTop = 1580;
constexpr Vec2 kHandNudge{0.22f, -0.2f};  // the fingertip beside the number, not on it

constexpr Color kCellColor = Color::Hex(0x252A52);
constexpr Color kCellRim = Color::Hex(0x343B72);

GameObject& Body(GameObject& brick) {
    GameObject* body = brick.Find("Body");
    return body ? *body : brick;
}

CanvasGroup& Group(GameObject& go) {
    auto* group = go.GetComponent<CanvasGroup>();
    return group ? *group : *go.AddComponent<CanvasGroup>();
}

Tween Fade(GameObject& go, float alpha, float duration) {
    CanvasGroup* group = &Group(go);
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

// The selected block: it swells and fades in turn, strongly enough to read at a glance.
Tween SelectedBlink(GameObject& brick) {
    GameObject& body = Body(brick);
    body.transform().localScale = Vec3::One();
    Group(body).alpha = 1;
    Sequence s;
    s.Append(DOScale(body.transform(), 1.1f, 0.26f).SetEase(Ease::InOutSine));
    s.Join(Fade(body, 0.4f, 0.26f).SetEase(Ease::InOutSine));
    s.Append(DOScale(body.transform(), 1.f, 0.26f).SetEase(Ease::InOutSine));
    s.Join(Fade(body, 1.f, 0.26f).SetEase(Ease::InOutSine));
    s.SetLoops(-1);
    return s;
}

// A preview dropping onto its cell grows out of it, overshoots a little and settles.
Tween DropIn(GameObject& brick) {
    GameObject& body = Body(brick);
    body.transform().localScale = {0.2f, 0.2f, 1};
    Group(body).alpha = 1;
    Sequence s;
    s.Append(DOScale(body.transform(), 1.12f, 0.14f).SetEase(Ease::OutQuad));
    s.Append(DOScale(body.transform(), 1.f, 0.12f).SetEase(Ease::InOutSine));
    return s;
}

std::shared_ptr<const AnimatorController> BrickController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>(*BrickAnimations::Controller());
        c->states["Blink"] = {SelectedBlink, ""};
        c->states["Land"] = {DropIn, "Default"};
        return c;
    }();
    return controller;
}

// Pops in, holds long enough to read, fades away.
Tween WarningClip(GameObject& go) {
    Group(go).alpha = 0;
    go.transform().localScale = {0.85f, 0.85f, 1};
    Sequence s;
    s.Append(Fade(go, 1, 0.15f).SetEase(Ease::OutQuad));
    s.Join(DOScale(go.transform(), 1.f, 0.2f).SetEase(Ease::OutBack));
    s.AppendInterval(1.2f);
    s.Append(Fade(go, 0, 0.35f).SetEase(Ease::InQuad));
    return s;
}

std::shared_ptr<const AnimatorController> WarningController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states["Play"] = {WarningClip, "Default"};
        c->resetPose = [](GameObject& go) { Group(go).alpha = 0; };
        return c;
    }();
    return controller;
}

void BuildWarning(GameObject* root, GameControllerHexagonal* controller) {
    auto* pill = Ui::Shape("NoPathWarning", root, {0.5f, 0.5f}, kFieldCentre, {820, 150},
                           Palette::BackgroundDeep.WithAlpha(0.94f), ShapeKind::RoundedRect, 75);
    pill->raycastTarget = false;
    pill->outlineWidth = 4;
    pill->outlineColor = Palette::Negative;
    Text* text = Ui::Label("Text", pill->gameObject(), "No free path to that cell", 56, Palette::Text,
                           {0.5f, 0.5f}, {0, 2}, {760, 110});
    text->raycastTarget = false;
    GameObject* go = pill->gameObject();
    CanvasGroup& group = Group(*go);
    group.alpha = 0;
    group.blocksRaycasts = false;
    go->AddComponent<Animator>()->controller = WarningController();
    go->AddComponent<NoPathWarning>()->gameController = controller;
}

// "Next" and the holder the previews grow in (the controller scales it to one half).
GameObject* BuildNext(GameObject* root) {
    auto* panel = Ui::Shape("Next", root, {0.5f, 1}, {0, kNextY}, {470, 136}, Palette::BackgroundDeep,
                            ShapeKind::RoundedRect, 68);
    panel->raycastTarget = false;
    Ui::Label("Caption", panel->gameObject(), "NEXT", 44, Palette::TextDim, {0, 0.5f}, {40, 0}, {140, 60},
              TextAnchor::MiddleLeft)
        ->raycastTarget = false;
    GameObject* holder = Ui::Node("Holder", panel->gameObject(), {0.5f, 0.5f}, {70, 0}, {300, 130});
    holder->transform().localScale = {0, 0, 1};
    return holder;
}

// The board area: a soft panel a little larger than the honeycomb, which reaches a sixth of a
// column beyond the field on either side. Nothing slides in from outside, so nothing is clipped.
GameObject* BuildField(GameObject* root) {
    const float pad = 26;
    const Vec2 panelSize{kFieldSize.x + kStep / 3 + 2 * pad, kFieldSize.y + 2 * pad};
    Image* panel = Ui::Shape("Board", root, {0.5f, 0.5f}, kFieldCentre, panelSize,
                             Palette::Panel.WithAlpha(0.55f), ShapeKind::RoundedRect, 48);
    panel->raycastTarget = false;
    return Ui::Node("Field", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, kFieldSize);
}

}  // namespace

namespace HexaMergeContent {
GameObject* BuildBrick(GameObject* parent) {
    GameObject* root = BrickTemplates::BuildNumberedBrick(parent, ShapeKind::Hexagon, kHexWidth);
    root->transform().sizeDelta = {kHexWidth, kHexHeight};
    auto* brick = root->GetComponent<NumberedBrick>();
    // A flat band of light across the top of the face, not a second hexagon.
    if (GameObject* shine = root->Find("Body/Face/Shine")) DestroyImmediate(shine);
    if (brick->label) {
        RectTransform& t = brick->label->transform();
        // Four digits fit between the slanted sides.
        t.anchorMin = {0.15f, 0.2f};
        t.anchorMax = {0.85f, 0.8f};
        brick->label->fontSize = kHexHeight * 0.46f;
        brick->label->shadow = true;
        brick->label->shadowColor = Color(0, 0, 0, 0.22f);
        brick->label->raycastTarget = false;
    }
    brick->moveDuration = 0.085f;
    if (auto* animator = root->GetComponent<Animator>()) animator->controller = BrickController();
    return root;
}

GameObject* BuildCell(GameObject* parent) {
    GameObject* root = GameObject::Create("Cell", parent);
    root->transform().Anchor({0, 0}, {kHexWidth / 2, kHexHeight / 2}, {kHexWidth, kHexHeight});
    root->transform().pivot = {0.5f, 0.5f};
    auto* rim = Ui::Shape("Rim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, kCellRim, ShapeKind::Hexagon, 0);
    rim->shape.pointyTop = false;
    rim->transform().anchorMin = {0.03f, 0.03f};
    rim->transform().anchorMax = {0.97f, 0.97f};
    auto* tile =
        Ui::Shape("Tile", rim->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, kCellColor, ShapeKind::Hexagon, 0);
    tile->shape.pointyTop = false;
    tile->transform().anchorMin = {0.05f, 0.05f};
    tile->transform().anchorMax = {0.95f, 0.95f};
    tile->raycastTarget = false;
    auto* block = root->AddComponent<Block>();
    block->image = rim;
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("HexaMerge", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    GameObject* field = BuildField(root);
    GameObject* next = BuildNext(root);
    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root, {SoundId::Click, SoundId::Landing, SoundId::Merging, SoundId::Destroying, SoundId::Bomb});

    auto* controller = root->AddComponent<GameControllerHexagonal>();
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->soundCollection = sounds;
    controller->nextBlocksParent = next;
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<NumberedBrick>();
    if (GameObject* cell = Templates::Get(kCell))
        controller->emptyBlockTemplate = cell->GetComponent<Block>();

    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::HexaMerge).boosterOffer, kBoosterRowPos,
                                    {1000, 230});
    controller->design.boosterRow.hideHolderWhileArmed = true;
    BuildWarning(root, controller);
    ShellContent::AttachGameScreen(root, GameName::HexaMerge, controller);
    return root;
}

void Register() {
    Templates::Register(kBrick, [](GameObject* holder) { return BuildBrick(holder); });
    Templates::Register(kCell, [](GameObject* holder) { return BuildCell(holder); });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// Two 4s side by side and a third one apart: the hand taps the lone 4, then the cell that joins
// it to the pair; the three merge, and a new game is dealt.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    auto* controller = static_cast<GameControllerHexagonal*>(shell);
    using namespace Vantrel;
    BaseTutorialManager* manager = TutorialContent::BuildManager(root, "HexaMerge", kDialogueTop);
    HandCursor* hand = TutorialContent::BuildHand(root);
    auto* pick = TutorialContent::AddStep<TutorialStep_HexaMerge_TouchHere>(
        manager, "Step1_PickBlock", "Tap the 4 on its own to pick it up.");
    pick->fieldPreset = FieldPresetSO::Load("HexaMerge/TutorialField");
    pick->cursor = Ref<HandCursor>(hand);
    pick->cursorPosition = pick->targetCoordinate = {3, 4};
    pick->cursorNudge = kHandNudge;
    pick->IsClearAllWhenEnd = false;
    auto* send = TutorialContent::AddStep<TutorialStep_HexaMerge_TouchHere>(
        manager, "Step2_SendBlock", "Now tap the empty cell next to the two 4s.");
    send->cursor = Ref<HandCursor>(hand);
    send->cursorPosition = send->targetCoordinate = {2, 3};
    send->cursorNudge = kHandNudge;
    send->IsClearAllWhenEnd = false;
    auto* praise = TutorialContent::AddStep<TimerStep>(
        manager, "Step3_Merged", "Three equal numbers that touch merge into one. Nice!");
    praise->time = 1.5f;
    TutorialContent::AddStep<TutorialStep_HexaMerge_PlayOn>(manager, "Step6_PlayOn",
                                                            "Now move and merge on your own.");
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace HexaMergeContent
