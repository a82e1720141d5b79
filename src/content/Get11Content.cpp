/*
 * Assembles the Get11Blocks board, its brick and its first-play lesson. Register files both
 * builders under their paths, and BuildBoard looks the brick up by its path to give the controller
 * a template. The field, sounds, grid size and booster row all end up in the controller's fields.
 * BuildTutorial works on a board that already has its controller, adds the steps in the order they
 * are played and hands the manager to the controller's design.
 */
#include "content/Get11Content.h"

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "content/TutorialContent.h"
#include "content/Ui.h"
#include "engine/Templates.h"
#include "games/get11/GameController_Get11.h"
#include "games/get11/TutorialStep_Get11_HandTouch.h"
#include "games/get11/TutorialStep_Get11_PlayOn.h"
#include "games/get11/TutorialStep_Get11_SpawnStartBlocks.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_Get11.h"
#include "tutorial/TimerStep.h"

namespace {
constexpr int kColumns = 5;
constexpr int kRows = 5;
constexpr float kCell = 190;
// Five cells of 190 make a field 950 square, which leaves 65 on either side of a screen 1080 wide.
constexpr Vec2 kFieldSize{kColumns * kCell, kRows* kCell};
constexpr Vec2 kFieldCentre{0, 60};
constexpr Vec2 kBoosterRowPos{0, ShellUi::kBannerHeight + 12};  // from the bottom edge, above the banner
}  // namespace

namespace Get11Content {
GameObject* BuildBrick(GameObject* parent) {
    GameObject* root = BrickTemplates::BuildNumberedBrick(parent, ShapeKind::RoundedRect, kCell);
    auto* brick = root->GetComponent<NumberedBrick>();
    // One or two digits only: the number can fill most of the tile.
    if (brick->label) {
        // About 106 for a cell of 190; it follows the cell size if that changes.
        brick->label->fontSize = kCell * 0.56f;
        brick->label->shadow = true;
        brick->label->shadowColor = Color(0, 0, 0, 0.25f);
    }
    brick->moveDuration = 0.09f;
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("Get11Blocks", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    Ui::Label("Hint", root, "Tap equal neighbours to merge them", 44, Palette::TextDim, {0.5f, 1}, {0, -315},
              {960, 70});
    GameObject* field = BoardContent::BuildFieldFrame(root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root, {SoundId::Merging, SoundId::Landing, SoundId::Destroying, SoundId::Bomb, SoundId::Error});

    auto* controller = root->AddComponent<GameController_Get11>();
    // The same constants size the field's frame, so the controller's grid and the drawn board
    // agree.
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->soundCollection = sounds;
    // The controller points at the brick component inside the shared template. If there is no
    // template, the field is left untouched.
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<NumberedBrick>();

    // The row is written straight into the controller's design, so the controller has to exist
    // before this call.
    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::Get11Blocks).boosterOffer, kBoosterRowPos,
                                    {1000, 230});
    controller->design.boosterRow.hideHolderWhileArmed = true;
    ShellContent::AttachGameScreen(root, GameName::Get11Blocks, controller);
    return root;
}

void Register() {
    Templates::Register(kBrick, [](GameObject* holder) { return BuildBrick(holder); });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// Three 2s touch in the middle of a board where nothing else does: the player taps them, they
// merge into a 3, and the game goes on from there. The line sits under the board, where the hidden
// booster row was.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    // The cast is unchecked: the shell passed in must be this game's controller.
    auto* controller = static_cast<GameController_Get11*>(shell);
    using namespace Vantrel;
    // The field's lower edge is 960 - 60 + 475 = 1375 from the top of a screen 1920 high, so a
    // line at 1470 clears it.
    BaseTutorialManager* manager = TutorialContent::BuildManager(root, "Get11Blocks", 1470);
    HandCursor* hand = TutorialContent::BuildHand(root);
    auto* board = TutorialContent::AddStep<TutorialStep_Get11_SpawnStartBlocks>(
        manager, "Step1_Board", "Tap the 2s: equal numbers that touch merge.");
    // The step gets a copy of the preset; if none loads, it keeps its own default.
    if (auto preset = FieldPresetSO::Load("Get11Blocks/TutorialField")) board->fieldPreset = *preset;
    auto* touch = TutorialContent::AddStep<TutorialStep_Get11_HandTouch>(manager, "Step2_TapGroup", "");
    touch->handCursor = Ref<HandCursor>(hand);
    // The hand points at the very cell the step expects. Counted from 0, {2, 2} is the centre of
    // the board, so the preset must have one of its 2s there.
    touch->position = touch->targetCoordinate = {2, 2};
    auto* praise =
        TutorialContent::AddStep<TimerStep>(manager, "Step3_Merged", "They became one number, one higher!");
    praise->time = 1.5f;
    TutorialContent::AddStep<TutorialStep_Get11_PlayOn>(manager, "Step4_PlayOn",
                                                        "Now keep merging on your own.");
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace Get11Content
