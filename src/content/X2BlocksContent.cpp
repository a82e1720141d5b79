#include "content/X2BlocksContent.h"

#include "board/PointerInputController.h"
#include "board/StandaloneInputController.h"
#include "boosters/BoosterRow.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "content/TutorialContent.h"
#include "content/Ui.h"
#include "content/X2BlocksPopup.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/RectMask.h"
#include "engine/Templates.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"
#include "games/x2blocks/TapInputController.h"
#include "games/x2blocks/TutorialManager_X2Block.h"
#include "games/x2blocks/TutorialStep_X2Block_PlayOn.h"
#include "games/x2blocks/TutorialStep_X2Block_SpawnStartBlocks.h"
#include "games/x2blocks/TutorialStep_X2Block_TapInputStep.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_X2Blocks.h"
#include "tutorial/TimerStep.h"

namespace {
using namespace X2BlocksContent;

// The bottom strip stays free for the advertisement banner (ShellUi::kBannerHeight).
constexpr float kCell = 150;
constexpr Vec2 kFieldSize{kColumns * kCell, kRows* kCell};
constexpr float kFieldCentreY = 178;  // from the screen's centre
constexpr float kLauncherY = -500;    // the ready block's centre, from the screen's centre
constexpr float kBoosterRowY = ShellUi::kBannerHeight + 12;
constexpr float kPad = 18;

Image* Decor(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
             ShapeKind kind = ShapeKind::RoundedRect, float radius = 0) {
    Image* img = Ui::Shape(name, parent, {0.5f, 0.5f}, pos, size, color, kind, radius);
    img->raycastTarget = false;
    return img;
}

GameObject* BuildColumn(GameObject* parent) {
    GameObject* root = Ui::Node("Column", parent, {0, 0}, {kCell / 2, kCell / 2}, {kCell, kCell});
    root->transform().pivot = {0.5f, 0.5f};
    auto* lane = Ui::Shape("Lane", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(1, 1, 1, 0.045f),
                           ShapeKind::RoundedRect, 30);
    lane->transform().Stretch();
    lane->transform().sizeDelta = {-12, -6};
    lane->raycastTarget = false;
    auto* block = root->AddComponent<Block>();
    block->image = lane;
    return root;
}

// The launch row and the playing rows look apart: a dashed line above row 0 and arrows in it.
void BuildLaunchRowMarks(GameObject* frame) {
    const float lineY = -kFieldSize.y / 2 + kCell;
    // As many dashes as fit across the field, centred, so the line ends inside the board.
    constexpr float kStep = 40, kDash = 22, kMargin = 20;
    const int dashes = int((kFieldSize.x - 2 * kMargin - kDash) / kStep) + 1;
    const float first = -(dashes - 1) * kStep / 2;
    for (int i = 0; i < dashes; ++i)
        Decor("Dash", frame, {first + i * kStep, lineY}, {kDash, 5}, Color(1, 1, 1, 0.14f),
              ShapeKind::RoundedRect, 2);
    for (int x = 0; x < kColumns; ++x)
        Decor("Arrow", frame, {-kFieldSize.x / 2 + (x + 0.5f) * kCell, -kFieldSize.y / 2 + kCell / 2},
              {46, 34}, Color(1, 1, 1, 0.10f), ShapeKind::Triangle);
}

// One transparent Block per column, reaching down over the launcher; the pressed column shows
// as a dark lane over the board only.
TapInputController* BuildTapStrip(GameObject* parent, float height, float centreY) {
    GameObject* strip = Ui::Node("TapStrip", parent, {0.5f, 0.5f}, {0, centreY}, {kFieldSize.x, height});
    strip->SetActive(false);
    strip->AddComponent<CanvasGroup>()->alpha = 0.32f;
    for (int i = 0; i < kColumns; ++i) {
        GameObject* col = Ui::Node("Tap " + std::to_string(i), strip, {0, 0}, {0, 0}, {kCell, height});
        col->transform().pivot = {0.5f, 0.5f};
        auto* hit = col->AddComponent<Image>();
        hit->color = Color(0, 0, 0, 0);
        auto* lane = Ui::Shape("Lane", col, {0.5f, 1}, {0, 0}, {kCell, kFieldSize.y}, Color(0, 0, 0, 0),
                               ShapeKind::RoundedRect, 30);
        lane->raycastTarget = false;
        col->AddComponent<Block>()->image = lane;
    }
    auto* tap = strip->AddComponent<TapInputController>();
    tap->blocksCount = {float(kColumns), float(kRows)};
    strip->SetActive(true);
    return tap;
}

// The launcher: a pad for the ready block and a smaller one for the preview beside it.
GameObject* BuildLauncher(GameObject* root) {
    const float pad_ = kCell + 24;
    GameObject* pad = Ui::Node("Launcher", root, {0.5f, 0.5f}, {0, kLauncherY}, {pad_, pad_});
    Decor("PadShadow", pad, {0, -10}, {pad_, pad_}, Palette::Shadow, ShapeKind::RoundedRect, 36);
    auto* body = Decor("Pad", pad, {0, 0}, {pad_, pad_}, Palette::PanelLight, ShapeKind::RoundedRect, 36);
    body->outlineWidth = 4;
    body->outlineColor = Palette::Accent.WithAlpha(0.6f);
    Decor("PreviewPad", pad, {-150, 36}, {kCell * 0.6f, kCell * 0.6f}, Palette::Panel, ShapeKind::RoundedRect,
          22);
    Decor("Up", pad, {0, kCell / 2 + 44}, {44, 26}, Palette::Accent.WithAlpha(0.7f), ShapeKind::Triangle);
    Ui::Label("NextCaption", pad, "NEXT", 28, Palette::TextDim, {0.5f, 0.5f}, {-150, -48}, {120, 40});
    GameObject* ready = Ui::Node("ReadyBlocks", pad, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
    // Over the pad, a swipe moves the aim a column per step and a tap launches.
    auto* swipe = Ui::Shape("LauncherSwipe", pad, {0.5f, 0.5f}, {0, 0}, {pad_, pad_}, Color::Clear());
    swipe->gameObject()->AddComponent<PointerInputController>();
    return ready;
}

void RaiseAbove(GameObject* go, int order) {
    auto* canvas = go->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    go->AddComponent<GraphicRaycaster>();
}
}  // namespace

namespace X2BlocksContent {
GameObject* BuildBrick(GameObject* parent, float size) {
    GameObject* root = BrickTemplates::BuildNumberedBrick(parent, ShapeKind::RoundedRect, size);
    auto* plain = root->GetComponent<NumberedBrick>();
    const Ref<Image> face = plain->image;
    const Ref<Text> label = plain->label;
    DestroyImmediate(plain);
    auto* brick = root->AddComponent<X2Block>();
    brick->image = face;
    brick->label = label;
    brick->moveDuration = 0.09f;
    if (label) label->fontSize = size * 0.42f;

    // The trail hangs below the brick and is drawn behind it.
    GameObject* tail = Ui::Node("Tail", root, {0.5f, 0}, {0, 10}, {size * 0.7f, size * 1.4f});
    tail->transform().pivot = {0.5f, 1};
    tail->SetSiblingIndex(0);
    for (int i = 0; i < 4; ++i) {
        const float w = size * (0.62f - 0.12f * i);
        auto* seg = Ui::Shape("Trail", tail, {0.5f, 1}, {0, -i * size * 0.3f}, {w, size * 0.36f},
                              Color(1, 1, 1, 0.34f - 0.08f * i), ShapeKind::RoundedRect, w * 0.3f);
        seg->raycastTarget = false;
    }
    tail->SetActive(false);
    brick->tail = tail;

    // A small crown resting on the brick's top edge, inside the cell so the board never clips it.
    GameObject* badge =
        Ui::Node("HighestIndicator", root, {0.5f, 1}, {0, -size * 0.13f}, {size * 0.3f, size * 0.2f});
    badge->transform().pivot = {0.5f, 0.5f};
    ShellUi::CrownIcon(badge, size * 0.26f);
    badge->SetActive(false);
    brick->highestBlockIndicator = badge;
    brick->SetNumber(0);
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("X2Blocks", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;

    // Board panel: lanes, then the tap strip, then the bricks (clipped to the board).
    Image* panel =
        Ui::Shape("Board", root, {0.5f, 0.5f}, {0, kFieldCentreY}, kFieldSize + Vec2{2 * kPad, 2 * kPad},
                  Palette::Panel, ShapeKind::RoundedRect, 36);
    panel->raycastTarget = false;
    panel->outlineWidth = 3;
    panel->outlineColor = Palette::PanelLight;
    GameObject* columns = Ui::Node("Columns", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, kFieldSize);
    BuildLaunchRowMarks(panel->gameObject());
    // The strip reaches down over the launcher, so a press there aims too.
    const float stripBottom = kLauncherY - kCell / 2 - 20 - kFieldCentreY;
    const float stripTop = kFieldSize.y / 2;
    BuildTapStrip(panel->gameObject(), stripTop - stripBottom, (stripTop + stripBottom) / 2);
    GameObject* field = Ui::Node("Field", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, kFieldSize);
    field->AddComponent<RectMask>();

    GameObject* ready = BuildLauncher(root);
    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root, {SoundId::Landing, SoundId::Merging, SoundId::Destroying, SoundId::Error});

    // The arrow keys reach the launcher only when the key layer hands them to the board.
    root->AddComponent<StandaloneInputController>()->SetEnabled(false);
    auto* controller = root->AddComponent<GameController_X2Block>();
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->fieldBackGround = panel->gameObject();
    controller->soundCollection = sounds;
    controller->readyBlockParent = ready;
    controller->columnsParent = columns;
    controller->columnHeightInset = 0;
    controller->nextBlockPosition = {-150, 36};
    if (GameObject* brick = Templates::Get(kBrick))
        controller->brickTemplate = brick->GetComponent<X2Block>();
    if (GameObject* column = Templates::Get(kColumn))
        controller->columnTemplate = column->GetComponent<Block>();

    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::X2Blocks).boosterOffer, {0, kBoosterRowY},
                                    {1000, 220});
    ShellContent::AttachGameScreen(root, GameName::X2Blocks, controller);
    NewBlockUnlockedPopup* popup = X2BlocksPopup::Build(root);
    RaiseAbove(popup->gameObject(), 110);
    popup->gameObject()->SetActive(true);
    controller->newBlockUnlockedPopup = popup;
    return root;
}

void Register() {
    Templates::Register(kBrick, [](GameObject* holder) { return BuildBrick(holder, kCell); });
    Templates::Register(kColumn, [](GameObject* holder) { return BuildColumn(holder); });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// A 2 waits in the launcher and a 2 hangs at the foot of the middle column: the player sends it up,
// the two merge into a 4, and the game goes on from there. The line sits where the hidden booster
// row was, clear of the board.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    auto* controller = static_cast<GameController_X2Block*>(shell);
    using namespace Vantrel;
    constexpr int kTargetColumn = kColumns / 2;
    auto* manager = TutorialContent::BuildManagerOf<TutorialManager_X2Block>(root, "X2Blocks", 1600);
    HandCursor* hand = TutorialContent::BuildHand(root);
    auto* board = TutorialContent::AddStep<TutorialStep_X2Block_SpawnStartBlocks>(
        manager, "Step1_Board", "Tap the middle column: your 2 flies up to the other 2.");
    if (auto preset = FieldPresetSO::Load("X2Blocks/TutorialField")) board->fieldPreset = *preset;
    auto* launch = TutorialContent::AddStep<TutorialStep_X2Block_TapInputStep>(manager, "Step2_Launch", "");
    launch->handCursor = Ref<HandCursor>(hand);
    launch->handCursorPosition = {kTargetColumn, 1};
    launch->targetInputIndex = kTargetColumn;
    auto* praise = TutorialContent::AddStep<TimerStep>(manager, "Step3_Merged",
                                                       "Equal blocks merge and double: 2 + 2 = 4!");
    praise->time = 2;
    TutorialContent::AddStep<TutorialStep_X2Block_PlayOn>(manager, "Step4_PlayOn",
                                                          "Your turn now: merge equal blocks to go higher.");
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace X2BlocksContent
