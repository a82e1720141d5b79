/*
 * Supplies the counting board's screen, tutorial, menu picture and registry row. The row carries
 * the callbacks, and Register stores builders for the brick and the board under their template
 * names. Building the board fetches the brick by its name and hands it to the controller, along
 * with the field frame, sounds and booster row that play needs.
 */
#include "TinyContent.h"

#include "GameController_Tiny.h"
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
#include "tutorial/TimerStep.h"

namespace TinyContent {
namespace {
// The side of one cell and of the brick template built for it; three of them make the field 720
// units square.
constexpr float kCell = 240;

GameObject* BuildBoard(GameObject* parent) {
    const GameRow& game = ShellGames::Get(kGame);
    GameObject* root = GameObject::Create(game.id, parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    GameObject* field = BoardContent::BuildFieldFrame(root, {0.5f, 0.5f}, {0, 60}, {3 * kCell, 3 * kCell});
    SoundCollection* sounds = BoardContent::BuildSoundCollection(root, {SoundId::Merging, SoundId::Error});
    auto* controller = root->AddComponent<GameController_Tiny>();
    controller->bricksCount = {3, 3};
    controller->fieldTransform = field;
    controller->soundCollection = sounds;
    // If the brick template cannot be had, brickTemplate stays unset and SpawnBlock then returns
    // null instead of a brick.
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<NumberedBrick>();
    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root, game.boosterOffer,
                                    {0, ShellUi::kBannerHeight + 12}, {1000, 230});
    // Attached last, once the controller has its field, sounds, brick and booster row.
    ShellContent::AttachGameScreen(root, kGame, controller);
    return root;
}

// One line that shows for a moment, then the game.
void BuildTutorial(GameObject* root, BoardShell* controller) {
    Vantrel::BaseTutorialManager* manager =
        TutorialContent::BuildManager(root, ShellGames::Get(kGame).id, 1470);
    TutorialContent::AddStep<Vantrel::TimerStep>(manager, "Step1_Count", "Tap a cell to count it up.")->time =
        1;
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}

void DrawPicture(GameObject* parent, const GameRow&) {
    // The picture is sized by the parent's height alone. At a height of 300 a cell is 100, the
    // centres lie at -100, 0 and 100, and pieces of 90 leave gaps of 10.
    const float cell = parent->transform().sizeDelta.y / 3;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            Ui::Shape("Piece", parent, {0.5f, 0.5f}, {(x - 1) * cell, (y - 1) * cell},
                      {cell * 0.9f, cell * 0.9f}, Palette::Tiles[size_t(x + y) % 8], ShapeKind::RoundedRect,
                      cell * 0.2f)
                ->raycastTarget = false;
}
}  // namespace

GameRow Row() {
    return {kGame,
            "TinyBoard",
            "Tiny Board",
            kBoard,
            Register,
            ShellGames::BuildClassicMenu,
            DrawPicture,
            "Tap a cell to count it up to three.",
            "Themes/ThemeSO_Get11Blocks",
            "X2Blocks",
            BuildTutorial};
}

// Both names must be registered for a playable board, as BuildBoard looks the brick up by kBrick
// while it runs.
void Register() {
    Templates::Register(kBrick, [](GameObject* holder) {
        return BrickTemplates::BuildNumberedBrick(holder, ShapeKind::RoundedRect, kCell);
    });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}
}  // namespace TinyContent
