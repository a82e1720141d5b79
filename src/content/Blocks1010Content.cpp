/*
 * Assembles the Blocks1010 screen from engine objects: the field, the three-slot tray, the booster
 * row and the game controller that ties them together. Register puts factories for brick, cell and
 * board into the template registry, and BuildBoard looks up the first two there, so they have to
 * be registered before a board is built. BuildTutorial comes after that, adding the lesson to a
 * finished board and linking it to the controller. The clip code at the top gives this game's
 * bricks their own clear animation.
 */
#include "content/Blocks1010Content.h"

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
#include "games/blocks1010/GameController_1010Blocks.h"
#include "games/blocks1010/TutorialStep_Block1010_1.h"
#include "games/blocks1010/TutorialStep_Block1010_4.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_Blocks1010.h"
#include "tutorial/TimerStep.h"

namespace {
constexpr Vec2 kFieldSize{Blocks1010Content::kColumns * Blocks1010Content::kCellSize,
                          Blocks1010Content::kRows* Blocks1010Content::kCellSize};
// With y pointing up, on a 1920-high screen the 920-unit field spans 700 to 1620 from the bottom,
// and the tray, 340 to 640, ends 60 units below it.
constexpr Vec2 kFieldCentre{0, 200};  // from the screen's centre
constexpr float kTrayY = 490;         // the tray's centre, from the bottom edge
constexpr float kSlotSpacing = 340;
constexpr float kRestScale = 0.5f;
constexpr float kLift = 190;          // the held figure's lowest block above the finger
// At the rest scale of 0.5 this comes to 310 units, so hit areas placed 340 apart keep 30 units
// between them and a touch falls on one figure at most.
constexpr float kTouchSize = 620;     // each slot's hit area, in full-size units
constexpr float kDialogueTop = 1610;  // the lesson's line under the tray, where the hidden booster row was

// A line clear: a bright pop, then the tile shrinks away within the 0.22 s before it is removed.
Tween Clear(GameObject& brick) {
    GameObject* body = brick.Find("Body");
    GameObject& b = body ? *body : brick;
    // An interrupted clip can leave the body at another scale, so the pop starts from full size.
    b.transform().localScale = Vec3::One();
    auto* group = b.GetComponent<CanvasGroup>();
    // Pop and shrink take 0.06 + 0.15 = 0.21 s, and the fade, started at 0.07 s for 0.14 s, ends
    // at the same moment. Lengthening either would run into the removal.
    Sequence s;
    s.Append(DOScale(b.transform(), 1.18f, 0.06f).SetEase(Ease::OutQuad));
    s.Append(DOScale(b.transform(), 0.15f, 0.15f).SetEase(Ease::InBack));
    if (group)
        s.Insert(0.07f, Tweens::To(
                            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                            0, 0.14f));
    return s;
}

std::shared_ptr<const AnimatorController> BrickController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Works on a copy because the shared controller also serves other bricks: only "Merge" is
        // replaced here, and the remaining states and the rest pose carry over.
        auto c = std::make_shared<AnimatorController>(*BrickAnimations::Controller());
        c->states["Merge"] = {Clear, ""};
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void BuildTray(GameObject* root, GameController_1010Blocks* controller) {
    GameObject* tray = Ui::Node("Tray", root, {0.5f, 0}, {0, kTrayY - 150}, {1080, 300});
    for (int i = 0; i < Blocks1010Content::kSlots; ++i) {
        // Centres the row on the tray: slots 0, 1 and 2 land at x = -340, 0 and 340.
        const float x = (float(i) - 1) * kSlotSpacing;
        const Vec2 size{3 * Blocks1010Content::kCellSize, 3 * Blocks1010Content::kCellSize};
        FigureController* figure = BoardContent::BuildFigureSlot(
            "Figure" + std::to_string(i), tray, {0.5f, 0.5f}, {x, 0}, size, kRestScale, kLift);
        // A generous invisible hit area: small figures are easy to pick up.
        auto* touch = Ui::Shape("TouchArea", figure->gameObject(), {0.5f, 0.5f}, {0, 0},
                                {kTouchSize, kTouchSize}, Color(0, 0, 0, 0), ShapeKind::Rect, 0);
        touch->raycastTarget = true;
        // The list follows the slots from left to right, so index i belongs to "Figure" + i.
        controller->figureControllers.emplace_back(figure);
    }
}
}  // namespace

namespace Blocks1010Content {
GameObject* BuildBrick(GameObject* parent) {
    GameObject* root = BrickTemplates::BuildNumberedBrick(parent, ShapeKind::RoundedRect, kCellSize);
    auto* brick = root->GetComponent<NumberedBrick>();
    // The colour is the whole message; no number is shown.
    if (GameObject* label = root->Find("Body/Label")) DestroyImmediate(label);
    // Cleared before SetNumber runs, so that call can't reach the destroyed label.
    brick->label = nullptr;
    brick->SetNumber(0);
    if (auto* animator = root->GetComponent<Animator>()) animator->controller = BrickController();
    return root;
}

GameObject* BuildCell(GameObject* parent) {
    GameObject* root = GameObject::Create("Cell", parent);
    // In its initial place a cell covers 0 to 92 on both axes from the parent's bottom-left
    // corner, since its centre sits half a cell in.
    root->transform().Anchor({0, 0}, {kCellSize / 2, kCellSize / 2}, {kCellSize, kCellSize});
    root->transform().pivot = {0.5f, 0.5f};
    auto* tile = Ui::Shape("Tile", root, {0.5f, 0.5f}, {0, 0}, {kCellSize - 8, kCellSize - 8},
                           Color(1, 1, 1, 0.07f), ShapeKind::RoundedRect, kCellSize * 0.16f);
    // These anchors override the fixed size passed above: the tile now keeps a 4.5% margin on each
    // side (about 4 of 92 units) and follows the cell if that is resized.
    tile->transform().anchorMin = {0.045f, 0.045f};
    tile->transform().anchorMax = {0.955f, 0.955f};
    tile->transform().sizeDelta = {0, 0};
    auto* coords =
        Ui::Label("Coordinate", root, "", 18, Palette::TextDim, {0.5f, 0.5f}, {0, 0}, {kCellSize, 30});
    coords->gameObject()->SetActive(false);  // a developer label
    auto* cell = root->AddComponent<NumberedBrick>();
    cell->image = tile;
    cell->coordinateText = coords;
    // The shade under a dragged figure fills the whole cell, like the brick it announces.
    Sprite shade = Sprite::Of(*tile);
    // Only the copy gets the tighter corner, 11 units against the tile's 14.7; the faint tile
    // keeps its own.
    shade.shape.cornerRadius = kCellSize * 0.12f;
    cell->highlightSprite = shade;
    cell->DisableNumber();
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("Blocks1010", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    GameObject* field = BoardContent::BuildFieldFrame(root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root, {SoundId::Click, SoundId::Landing, SoundId::MoveBack, SoundId::Matching, SoundId::CollectDiamon,
               SoundId::Destroying, SoundId::Bomb, SoundId::Error});

    auto* controller = root->AddComponent<GameController_1010Blocks>();
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->soundCollection = sounds;
    // If the lookup gives null, the controller's field is left as it was and building goes on
    // without the template.
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<NumberedBrick>();
    if (GameObject* cell = Templates::Get(kCell))
        controller->emptyBrickTemplate = cell->GetComponent<NumberedBrick>();
    BuildTray(root, controller);

    // Above the advertisement banner's strip.
    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::Blocks1010).boosterOffer,
                                    {0, ShellUi::kBannerHeight + 12}, {1000, 220});
    ShellContent::AttachGameScreen(root, GameName::Blocks1010, controller);
    return root;
}

void Register() {
    Templates::Register(kBrick, [](GameObject* holder) { return BuildBrick(holder); });
    Templates::Register(kCell, [](GameObject* holder) { return BuildCell(holder); });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// Drag the fixed bar into the gap of a nearly full row; the row clears; a normal tray follows.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    // The cast isn't checked: shell has to be the GameController_1010Blocks that BuildBoard
    // creates.
    auto* controller = static_cast<GameController_1010Blocks*>(shell);
    using namespace Vantrel;
    BaseTutorialManager* manager = TutorialContent::BuildManager(root, "Blocks1010", kDialogueTop);
    HandCursor* hand = TutorialContent::BuildHand(root);
    auto* teach = TutorialContent::AddStep<TutorialStep_Block1010_1>(
        manager, "Step1_DragFigure", "Drag the piece into the gap to fill the row.");
    // A preset that can't be loaded is skipped: the step keeps its initial value and the lesson is
    // still built.
    if (auto preset = FieldPresetSO::Load("Blocks1010/TutorialField")) teach->fieldPreset = *preset;
    if (auto figure = FigureBlock1010SO::Load("Blocks1010/TutorialFigure")) teach->figurePreset = *figure;
    teach->cursor = Ref<HandCursor>(hand);
    teach->endPosition = {6, 4};  // the gap's left cell
    auto* praise =
        TutorialContent::AddStep<TimerStep>(manager, "Step2_Cleared", "A full row or column clears. Nice!");
    praise->time = 1.5f;
    TutorialContent::AddStep<TutorialStep_Block1010_4>(manager, "Step4_PlayOn",
                                                       "Now fill lines on your own.");
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace Blocks1010Content
