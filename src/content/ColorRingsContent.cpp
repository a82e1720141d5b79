/*
 * Builds the ColorRings screen and its templates: the background tile, the ring cell, the loose
 * piece, the line streak and the board. A cell holds two rings, and cell and rings each have their
 * own animator, so the flash of a cleared cell and the fade of its rings run independently.
 * Register has to come before BuildBoard, which takes the cell, tile and piece from the template
 * registry and hands them to the controller with the field, streak layer and piece holder.
 * BuildTutorial then adds the lesson to a finished board.
 */
#include "content/ColorRingsContent.h"

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "content/TutorialContent.h"
#include "content/Ui.h"
#include "engine/CanvasGroup.h"
#include "engine/RectMask.h"
#include "engine/Templates.h"
#include "games/colorrings/GameController_ColorRings.h"
#include "games/colorrings/LineVFX.h"
#include "games/colorrings/TutorialStep_ColorRing_1.h"
#include "games/colorrings/TutorialStep_ColorRing_2_4.h"
#include "games/colorrings/TutorialStep_ColorRing_3.h"
#include "games/colorrings/TutorialStep_ColorRing_5.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_ColorRings.h"

namespace {
using ColorRingsContent::kCellSize;

constexpr Vec2 kFieldSize{ColorRingsContent::kColumns * kCellSize, ColorRingsContent::kRows* kCellSize};
using ColorRingsContent::kTrayY;
constexpr Vec2 kFieldCentre{0, ColorRingsContent::kFieldCentreY};
// Ring sizes as fractions of a cell: the big ring nearly fills it, the middle ring half of it.
constexpr float kBigRing = 0.84f, kMiddleRing = 0.48f, kRingWidth = 0.105f;

// inset is a fraction of the parent, taken off every side through the anchors: 0.03 leaves the
// child 94% of the parent's width and height, and it follows when the parent is resized.
GameObject* Stretched(const std::string& name, GameObject* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& t = go->transform();
    t.anchorMin = {inset, inset};
    t.anchorMax = {1 - inset, 1 - inset};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {0, 0};
    return go;
}

// fraction is the ring's share of the parent, turned into a margin per side: 0.84 gives an inset
// of 0.08.
Image* RingShape(const std::string& name, GameObject* parent, float fraction, Color color) {
    GameObject* go = Stretched(name, parent, (1 - fraction) / 2);
    auto* img = go->AddComponent<Image>();
    img->SetShape(ShapeKind::Ring);
    // Measured from the cell, not from this ring, so the big and the middle ring get strokes of
    // equal thickness.
    img->shape.ringWidth = kCellSize * kRingWidth;
    img->color = color;
    // Keeps the ring from taking taps meant for the cell's own hit image.
    img->raycastTarget = false;
    return img;
}

// Adds the group when it is missing, so callers use the result without a null check.
CanvasGroup* GroupOf(GameObject& go) {
    auto* group = go.GetComponent<CanvasGroup>();
    return group ? group : go.AddComponent<CanvasGroup>();
}

Tween FadeGroup(CanvasGroup* group, float alpha, float duration) {
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

// Undoes what both ring clips change. RingFade ends at scale 1.22 and alpha 0, so a ring that is
// coloured again would stay invisible without this.
void RingRest(GameObject& ring) {
    ring.transform().localScale = Vec3::One();
    GroupOf(ring)->alpha = 1;
}

// A new ring springs out from the centre.
Tween RingSetColor(GameObject& ring) {
    RingRest(ring);
    RectTransform& t = ring.transform();
    // Set after RingRest, which would put the scale back to 1; OutBack then carries the ring
    // slightly past full size before it settles.
    t.localScale = {0.55f, 0.55f, 1};
    return DOScale(t, 1.f, 0.3f).SetEase(Ease::OutBack);
}

// A cleared ring swells and fades out, and stays hidden until it is given a colour again.
Tween RingFade(GameObject& ring) {
    RingRest(ring);
    Sequence s;
    s.Append(DOScale(ring.transform(), 1.22f, 0.32f).SetEase(Ease::OutQuad));
    // Join starts the fade together with the swell, and both last 0.32 s, so the ring is gone just
    // as the growth ends.
    s.Join(FadeGroup(GroupOf(ring), 0, 0.32f).SetEase(Ease::InQuad));
    return s;
}

std::shared_ptr<const AnimatorController> RingController() {
    // Built on first use and then shared by the rings; the clips get the ring as an argument, so
    // the controller holds no state of a single ring.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states[Ring::colorTrigger] = {RingSetColor, "Default"};
        c->states[Ring::fadeTrigger] = {RingFade, ""};
        c->resetPose = RingRest;
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

GameObject* FlashOf(GameObject& cell) {
    return cell.Find("Flash");
}

void CellRest(GameObject& cell) {
    if (GameObject* flash = FlashOf(cell)) {
        flash->transform().localScale = Vec3::One();
        GroupOf(*flash)->alpha = 0;
    }
}

// The cell lights up in the colour that leaves it.
Tween CellClear(GameObject& cell) {
    GameObject* flash = FlashOf(cell);
    if (!flash) return {};
    CanvasGroup* group = GroupOf(*flash);
    group->alpha = 0;
    flash->transform().localScale = {0.86f, 0.86f, 1};
    Sequence s;
    s.Append(FadeGroup(group, 0.7f, 0.07f).SetEase(Ease::OutQuad));
    // The scale runs alongside the fade-in but lasts longer, 0.12 s against 0.07 s, so the
    // appended fade-out starts at 0.12 s and the whole flash takes 0.5 s.
    s.Join(DOScale(flash->transform(), 1.04f, 0.12f).SetEase(Ease::OutQuad));
    s.Append(FadeGroup(group, 0, 0.38f).SetEase(Ease::InQuad));
    return s;
}

std::shared_ptr<const AnimatorController> CellController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states[RingsController::clearTrigger] = {CellClear, "Default"};
        c->resetPose = CellRest;
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

Ring* MakeRing(const std::string& name, GameObject* parent, float fraction) {
    // Starts fully transparent: the ring shows only once its image is given a colour.
    Image* image = RingShape(name, parent, fraction, Color::Clear());
    GameObject* go = image->gameObject();
    // Added now so that GroupOf finds this group, with raycasts already off, instead of adding a
    // default one during a clip.
    go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* animator = go->AddComponent<Animator>();
    animator->controller = RingController();
    auto* ring = go->AddComponent<Ring>();
    ring->image = image;
    ring->animator = animator;
    return ring;
}

// A circle around the rings; the tile's corners stay free for the fill of the target look.
Image* Outline(const std::string& name, GameObject* parent, float fraction, float width, Color color) {
    Image* img = RingShape(name, parent, fraction, color);
    img->shape.ringWidth = width;
    return img;
}

GameObject* BuildFlyingDiamond(GameObject* parent) {
    GameObject* root = Ui::Node("FlyingDiamond", parent, {0.5f, 0.5f}, {0, 0}, {80, 80});
    root->transform().pivot = {0.5f, 0.5f};
    ShellUi::DiamondIcon(root, 72);
    // The true argument includes inactive children, so no part of the icon can catch a touch on
    // its way across the board.
    for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
    // Kept inactive because it serves as the template for the flights and shouldn't be seen
    // itself.
    root->SetActive(false);
    return root;
}
}  // namespace

namespace ColorRingsContent {
std::vector<int> ScoresForUpgrade() {
    // Five thresholds, in rising order, for the five colours between startColorsCount (3) and
    // maxColorsCount (8) in BuildBoard. Changing either count calls for a list of matching length.
    return {40, 120, 240, 400, 600};
}

// Each new colour comes a little rarer than the ones before it, so an upgrade is felt without
// closing the board at once.
std::vector<float> ColorsProbabilities() {
    // One weight per colour up to maxColorsCount, with the three starting colours at full weight.
    // They are weights and not shares: together they come to 6.55, not 1.
    return {1, 1, 1, 0.85f, 0.75f, 0.7f, 0.65f, 0.6f};
}

GameObject* BuildTile(GameObject* parent) {
    GameObject* root = GameObject::Create("Tile", parent);
    root->transform().Anchor({0, 0}, {kCellSize / 2, kCellSize / 2}, {kCellSize, kCellSize});
    root->transform().pivot = {0.5f, 0.5f};
    GameObject* tile = Stretched("Face", root, 0.03f);
    auto* face = tile->AddComponent<Image>();
    face->SetShape(ShapeKind::RoundedRect, kCellSize * 0.16f);
    face->color = Color(1, 1, 1, 0.05f);
    face->raycastTarget = false;
    // Faint slots show where each ring of a piece will sit.
    RingShape("BigSlot", root, kBigRing, Color(1, 1, 1, 0.07f));
    // Both slots use the ring fractions of BuildCell, so a placed ring lies exactly over its slot.
    RingShape("MiddleSlot", root, kMiddleRing, Color(1, 1, 1, 0.07f));
    return root;
}

GameObject* BuildCell(GameObject* parent) {
    GameObject* root = GameObject::Create("Rings", parent);
    root->transform().Anchor({0, 0}, {kCellSize / 2, kCellSize / 2}, {kCellSize, kCellSize});
    root->transform().pivot = {0.5f, 0.5f};
    // The whole cell takes taps (booster targets), though it draws nothing itself.
    auto* hit = root->AddComponent<Image>();
    hit->color = Color::Clear();

    GameObject* flash = Stretched("Flash", root, 0.03f);
    auto* flashImage = flash->AddComponent<Image>();
    flashImage->SetShape(ShapeKind::RoundedRect, kCellSize * 0.16f);
    flashImage->color = Color::Clear();
    flashImage->raycastTarget = false;
    // Both the clear colour and the zero alpha hide the flash. CellClear raises only the alpha, so
    // the image needs a colour from elsewhere before the flash can be seen.
    flash->AddComponent<CanvasGroup>()->alpha = 0;

    Image* outline = Outline("Outline", root, 0.96f, 6, Color(1, 1, 1, 0.6f));
    // Where the held piece would land: a warm wash and a bold circle.
    GameObject* targetGo = Stretched("Target", root, 0.03f);
    auto* target = targetGo->AddComponent<Image>();
    target->SetShape(ShapeKind::RoundedRect, kCellSize * 0.16f);
    target->color = Palette::Accent.WithAlpha(0.16f);
    target->raycastTarget = false;
    Outline("Circle", targetGo, 0.99f, 11, Palette::Accent);
    // Created after the flash, outline and target so that the rings draw over them.
    Ring* big = MakeRing("BigRing", root, kBigRing);
    Ring* middle = MakeRing("MiddleRing", root, kMiddleRing);

    auto* animator = root->AddComponent<Animator>();
    animator->controller = CellController();
    auto* cell = root->AddComponent<RingsController>();
    cell->image = hit;
    cell->bigRing = big;
    cell->middleRing = middle;
    cell->outline = outline;
    cell->targetOutline = target;
    cell->animatedImage = flashImage;
    outline->gameObject()->SetActive(false);
    target->gameObject()->SetActive(false);
    return root;
}

GameObject* BuildPiece(GameObject* parent) {
    GameObject* root = GameObject::Create("NextRing", parent);
    root->transform().Anchor({0.5f, 0.5f}, {0, 0}, {kCellSize, kCellSize});
    root->transform().pivot = {0.5f, 0.5f};
    // A generous invisible grip: the whole tray slot picks the piece up.
    auto* grip = root->AddComponent<Image>();
    grip->SetShape(ShapeKind::Circle);
    grip->color = Color::Clear();
    // Replaces the one-cell size set above: the grip is 1.3 cells wide, a little more than the
    // 1.2-cell tray, while its centre stays put.
    root->transform().sizeDelta = {kCellSize * 1.3f, kCellSize * 1.3f};
    root->AddComponent<NextRingController>()->verticalOffset = kLift;
    return root;
}

GameObject* BuildLine(GameObject* parent) {
    GameObject* root = GameObject::Create("LineVFX", parent);
    // The streak is upright and as long as the field is high; the centred pivot lets it be turned
    // about its middle.
    root->transform().Anchor({0.5f, 0.5f}, {0, 0}, {70, kFieldSize.y});
    root->transform().pivot = {0.5f, 0.5f};
    auto* group = root->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    auto* vfx = root->AddComponent<LineVFX>();
    vfx->group = group;
    // inset narrows a layer from both sides: of 70 units Glow takes all, Beam 44% (30.8) and Core
    // 16% (11.2), giving a bright centre with a soft edge.
    auto layer = [&](const std::string& name, float inset, Color color) {
        GameObject* go = GameObject::Create(name, root);
        RectTransform& t = go->transform();
        t.anchorMin = {inset, 0.02f};
        t.anchorMax = {1 - inset, 0.98f};
        t.sizeDelta = {0, 0};
        auto* img = go->AddComponent<Image>();
        img->SetShape(ShapeKind::RoundedRect, 30);
        img->color = color;
        img->raycastTarget = false;
        return img;
    };
    vfx->images.emplace_back(layer("Glow", 0, Color(1, 1, 1, 0.35f)));
    vfx->images.emplace_back(layer("Beam", 0.28f, Color(1, 1, 1, 1)));
    // Not added to vfx->images, so LineVFX isn't handed this layer; it still fades with the group
    // on the root.
    layer("Core", 0.42f, Color(1, 1, 1, 0.85f));
    return root;
}

GameObject* BuildBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("ColorRings", parent);
    root->transform().Stretch();
    Ui::Shape("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Palette::Background, ShapeKind::Rect, 0)
        ->raycastTarget = false;
    Ui::Label("Hint", root, "One colour along a line clears it", 44, Palette::TextDim, {0.5f, 1}, {0, -300},
              {960, 70});
    GameObject* field = BoardContent::BuildFieldFrame(root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    // The streaks draw over the cells and stay inside the board.
    GameObject* lines = Ui::Node("Lines", root, {0.5f, 0.5f}, kFieldCentre, kFieldSize);
    lines->AddComponent<RectMask>();

    // Subtracting 0.6 cells, half the tray's height, from kTrayY makes kTrayY the tray's centre
    // and not its lower edge.
    GameObject* tray = Ui::Node("Tray", root, {0.5f, 0}, {0, kTrayY - kCellSize * 0.6f},
                                {kCellSize * 1.2f, kCellSize * 1.2f});
    auto* well = Ui::Shape("Well", tray, {0.5f, 0.5f}, {0, 0}, {kCellSize * 1.16f, kCellSize * 1.16f},
                           Palette::BackgroundDeep, ShapeKind::Circle);
    well->raycastTarget = false;
    GameObject* holder = Ui::Node("NextRingHolder", tray, {0.5f, 0.5f}, {0, 0}, {kCellSize, kCellSize});
    holder->transform().pivot = {0.5f, 0.5f};

    SoundCollection* sounds = BoardContent::BuildSoundCollection(
        root,
        {SoundId::Landing, SoundId::Merging, SoundId::Destroying, SoundId::CollectDiamon, SoundId::Error});

    auto* controller = root->AddComponent<GameController_ColorRings>();
    controller->bricksCount = {kColumns, kRows};
    controller->fieldTransform = field;
    controller->soundCollection = sounds;
    controller->lineParent = lines;
    controller->nextRingParent = holder;
    controller->startColorsCount = 3;
    controller->maxColorsCount = 8;
    controller->scoresForUpgrade = ScoresForUpgrade();
    controller->colorsProbabilities = ColorsProbabilities();
    if (GameObject* cell = Templates::Get(kCell))
        controller->brickTemplate = cell->GetComponent<RingsController>();
    controller->emptyBrickTemplate = Templates::Get(kTile);
    if (GameObject* piece = Templates::Get(kPiece))
        controller->nextRingTemplate = piece->GetComponent<NextRingController>();

    BoosterContent::BuildBoosterRow(controller->design.boosterRow, root,
                                    ShellGames::Get(GameName::ColorRings).boosterOffer,
                                    {0, ColorRingsContent::kBoosterRowY}, {1000, 220});
    ShellContent::AttachGameScreen(root, GameName::ColorRings, controller);
    // Added last so that flying diamonds pass over the board, the booster row and the game screen
    // parts.
    GameObject* flights = Ui::Fill("Flights", root);
    controller->flightParent = flights;
    controller->diamondFlightTemplate = BuildFlyingDiamond(flights);
    return root;
}

void Register() {
    Templates::Register(kCell, [](GameObject* holder) { return BuildCell(holder); });
    Templates::Register(kTile, [](GameObject* holder) { return BuildTile(holder); });
    Templates::Register(kPiece, [](GameObject* holder) { return BuildPiece(holder); });
    // A line template registered earlier is kept, while the other names are registered without a
    // check.
    if (!Templates::Has(kLine))
        Templates::Register(kLine, [](GameObject* holder) { return BuildLine(holder); });
    Templates::Register(kBoard, [](GameObject* holder) { return BuildBoard(holder); });
}

// One ring short of a row of the first colour: the player drops the first fixed piece into the
// gap and the row clears; then the second piece completes the left column, and the third opens a
// real game.
void BuildTutorial(GameObject* root, BoardShell* shell) {
    auto* controller = static_cast<GameController_ColorRings*>(shell);
    using namespace Vantrel;
    BaseTutorialManager* manager = TutorialContent::BuildManager(root, "ColorRings", 186);
    HandCursor* hand = TutorialContent::BuildHand(root);
    // Loaded once and given to steps 1, 3 and 5; if it can't be loaded, those steps keep their
    // initial preset and the lesson is still built.
    auto preset = FieldPreset_ColorRing::Load("ColorRings/TutorialField");
    auto* board = TutorialContent::AddStep<TutorialStep_ColorRing_1>(manager, "Step1_Board",
                                                                     "Drag the ring into the empty cell.");
    if (preset) board->fieldPreset = *preset;
    auto* row = TutorialContent::AddStep<TutorialStep_ColorRing_2_4>(manager, "Step2_PlaceRing", "");
    row->cursor = Ref<HandCursor>(hand);
    // Column first, counted from 0: this is the third column, and the later {0, 2} lies in the
    // left column that the lesson text names.
    row->endPosition = {2, 1};
    auto* next = TutorialContent::AddStep<TutorialStep_ColorRing_3>(
        manager, "Step3_NextRing", "One colour along a whole line clears it. Nice! Now the left column.");
    if (preset) next->fieldPreset = *preset;
    auto* column = TutorialContent::AddStep<TutorialStep_ColorRing_2_4>(manager, "Step4_PlaceRing", "");
    column->cursor = Ref<HandCursor>(hand);
    column->endPosition = {0, 2};
    auto* playOn = TutorialContent::AddStep<TutorialStep_ColorRing_5>(manager, "Step5_PlayOn",
                                                                      "Now make lines on your own.");
    if (preset) playOn->fieldPreset = *preset;
    controller->design.tutorialManager = Ref<BoardTutorial>(manager);
}
}  // namespace ColorRingsContent
