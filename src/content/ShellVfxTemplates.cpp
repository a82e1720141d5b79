/*
 * Builds the templates of the floating effects and the confetti, and the layer that holds the
 * effects manager. The builders are registered under fixed paths, and the manager is then given
 * the templates by the same paths, so registering has to come before binding. The three floating
 * effects start from Floating, which gives them their motion and lets touches through.
 * BuildVfxLayer runs the whole sequence and returns the layer inactive.
 */
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "engine/CanvasGroup.h"
#include "engine/Templates.h"
#include "vfx/ConfettiVFX.h"
#include "vfx/DiamonVFX.h"
#include "vfx/InformationPopup.h"
#include "vfx/RiseAndFade.h"
#include "vfx/VfxManager.h"

namespace {
constexpr const char* kDiamon = "VFXs/DiamonVFX";
constexpr const char* kInformation = "VFXs/InformationText";
constexpr const char* kConfetti = "VFXs/ConfettiVFX";
constexpr const char* kScore = "VFXs/ScoreText";

// Returns the bare root; the caller adds the pictures, the text and the component that fills them
// in.
GameObject* Floating(const std::string& name, GameObject* holder, Vec2 size) {
    GameObject* root = Ui::Node(name, holder, {0.5f, 0.5f}, {0, 0}, size);
    auto* group = root->AddComponent<CanvasGroup>();
    // An effect floats over a board in play, so it must not catch the taps meant for the pieces
    // below.
    group->blocksRaycasts = false;
    root->AddComponent<RiseAndFade>();
    return root;
}

GameObject* BuildDiamon(GameObject* holder) {
    GameObject* root = Floating("DiamonVFX", holder, {420, 200});
    auto* pill = Ui::Shape("Pill", root, {0.5f, 0.5f}, {0, 0}, {360, 150},
                           Palette::BackgroundDeep.WithAlpha(0.85f), ShapeKind::RoundedRect, 75);
    pill->raycastTarget = false;
    ShellUi::DiamondIcon(root, 110, {-100, 0});
    // The three small diamonds sit near corners of the pill, which reaches 180 to each side and 75
    // up and down.
    for (Vec2 spark : {Vec2{-175, 70}, Vec2{170, 60}, Vec2{150, -75}}) ShellUi::DiamondIcon(root, 40, spark);
    auto* count = Ui::Label("Count", root, "+0", 84, Palette::Accent, {0.5f, 0.5f}, {50, 2}, {200, 110});
    count->shadow = true;
    root->AddComponent<DiamonVFX>()->countText = count;
    return root;
}

// The small "+N" of a merge or a clear: quick and light, so a chain of them never crowds the board.
GameObject* BuildScore(GameObject* holder) {
    GameObject* root = Floating("ScoreText", holder, {360, 110});
    // Floating has already added the motion with its default values; this only retunes it for the
    // short score text.
    if (auto* motion = root->GetComponent<RiseAndFade>()) {
        motion->rise = 110;
        motion->duration = 0.9f;
        motion->fadeDelay = 0.35f;
    }
    auto* text = Ui::Label("Content", root, "", 64, Color::White(), {0.5f, 0.5f}, {0, 0}, {360, 110});
    text->shadow = true;
    text->shadowOffset = {0, -4};
    text->wrap = false;
    // Uses the same component as the large message but sets no backing, so this text has no plate
    // behind it.
    root->AddComponent<InformationPopup>()->contentText = text;
    return root;
}

GameObject* BuildInformation(GameObject* holder) {
    GameObject* root = Floating("InformationText", holder, {900, 260});
    // Sized to the text when it is shown.
    auto* backing = Ui::Shape("Backing", root, {0.5f, 0.5f}, {0, 0}, {900, 260},
                              Palette::BackgroundDeep.WithAlpha(0.88f), ShapeKind::RoundedRect, 48);
    backing->raycastTarget = false;
    // Made after the backing so that it is drawn on top of it.
    auto* text = Ui::Label("Content", root, "", 84, Palette::Accent, {0.5f, 0.5f}, {0, 0}, {900, 260});
    text->shadow = true;
    text->shadowOffset = {0, -6};
    // A line stays a line: a long one shrinks rather than breaking mid-phrase.
    text->wrap = false;
    auto* info = root->AddComponent<InformationPopup>();
    info->contentText = text;
    info->backing = backing;
    return root;
}

// A cannon in a bottom corner, tilted inwards, firing its particles up and across.
void Cannon(GameObject* root, ConfettiVFX& fx, bool left) {
    // Mirrors the two cannons: the left one stands 90 in from the left edge and turns by -30
    // degrees, the right one stands 90 in from the right edge and turns by +30.
    const float side = left ? 1 : -1;
    GameObject* cannon = Ui::Node(left ? "LeftCannon" : "RightCannon", root, {left ? 0.f : 1.f, 0},
                                  {side * 90, 110}, {110, 170});
    // The cannon turns about a point low in its body, so the tilt swings the mouth more than the
    // foot.
    cannon->transform().pivot = {0.5f, 0.3f};
    cannon->transform().localRotation = -side * 30;
    auto* barrel =
        Ui::Shape("Barrel", cannon, {0.5f, 0.5f}, {0, 0}, {110, 170}, Palette::Accent, ShapeKind::Triangle);
    barrel->transform().localRotation = 180;
    barrel->raycastTarget = false;
    auto* band = Ui::Shape("Band", cannon, {0.5f, 0.5f}, {0, 30}, {84, 26}, Palette::Negative,
                           ShapeKind::RoundedRect, 8);
    band->raycastTarget = false;
    // A child of the cannon, anchored at its top edge, so the mouth follows the tilt.
    GameObject* mouth = Ui::Node("Particles", cannon, {0.5f, 1}, {0, 0}, {10, 10});
    auto* burst = mouth->AddComponent<ParticleBurst>();
    // The same for both sides; the inward lean comes from the cannon's rotation.
    burst->direction = 90;
    burst->spread = 22;
    burst->colors.assign(std::begin(Palette::Tiles), std::end(Palette::Tiles));
    // Each call fills one half of the component, so BuildConfetti has to call this once for each
    // side.
    if (left) {
        fx.leftCannon = cannon;
        fx.leftParticle = burst;
    } else {
        fx.rightCannon = cannon;
        fx.rightParticle = burst;
    }
}

GameObject* BuildConfetti(GameObject* holder) {
    GameObject* root = Ui::Fill("ConfettiVFX", holder);
    auto* fx = root->AddComponent<ConfettiVFX>();
    Cannon(root, *fx, true);
    Cannon(root, *fx, false);
    fx->rect = root;
    return root;
}
}  // namespace

namespace ShellContent {
void RegisterVfxTemplates() {
    // The checks make repeated calls harmless, and a template already registered under a path is
    // kept.
    if (!Templates::Has(kDiamon)) Templates::Register(kDiamon, BuildDiamon);
    if (!Templates::Has(kInformation)) Templates::Register(kInformation, BuildInformation);
    if (!Templates::Has(kConfetti)) Templates::Register(kConfetti, BuildConfetti);
    if (!Templates::Has(kScore)) Templates::Register(kScore, BuildScore);
}

void BindVfxTemplates(VfxManager& vfx) {
    // Expects RegisterVfxTemplates to have run, since these paths are looked up and not built
    // here.
    vfx.diamonVfxGO = Templates::Get(kDiamon);
    vfx.informationTextGO = Templates::Get(kInformation);
    vfx.confettiVfxGO = Templates::Get(kConfetti);
    vfx.scoreTextGO = Templates::Get(kScore);
}

GameObject* BuildVfxLayer() {
    // Order 500 puts the effects above the game screens' panels, which use 100 and 120.
    GameObject* root = Ui::Layer("VfxLayer", 500);
    // Switched off before the manager is added, so that it wakes only after its templates are
    // bound.
    root->SetActive(false);
    GameObject* manager = Ui::Fill("VfxManager", root);
    RegisterVfxTemplates();
    BindVfxTemplates(*manager->AddComponent<VfxManager>());
    return root;
}
}  // namespace ShellContent
