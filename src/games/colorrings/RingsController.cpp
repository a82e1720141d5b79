/*
 * Keeps a colour code for each place in colorStates and paints the rings from those codes. A merge
 * changes the codes and repaints in the same call. A clear frees the codes immediately but leaves
 * the picture to a coroutine, so the rules can use the freed places before the flash and fade have
 * begun. Codes are indexes into the theme's blockColors, and a code outside that list paints as
 * nothing.
 */
#include "games/colorrings/RingsController.h"

#include "board/ThemeSO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/colorrings/GameController_ColorRings.h"

// OnMergedEvent is left out too, so listeners of the source stack are not told of the copy's
// merges.
RingsController::RingsController(const RingsController& o)
    : NumberedBrick(o),
      bigRing(o.bigRing),
      middleRing(o.middleRing),
      outline(o.outline),
      targetOutline(o.targetOutline),
      animatedImage(o.animatedImage) {}

const ThemeSO* RingsController::BoardTheme() {
    if (GameController_ColorRings* board = GameController_ColorRings::Instance();
        board && board->GetThemeSO())
        return board->GetThemeSO();
    // Loaded on the first call that finds no board theme, then kept for the rest of the run, so
    // the returned pointer stays valid.
    static const std::shared_ptr<const ThemeSO> packaged =
        ThemeSO::Load(GameController_ColorRings::kThemePath);
    return packaged.get();
}

bool RingsController::ToPlaces(const std::vector<int>& states, Places& out) {
    if (states.size() != size_t(ColorRingsRules::kPlaces)) return false;
    out = {states[0], states[1]};
    return true;
}

Vec2 RingsController::Position() const {
    return transform().WorldPosition();
}

void RingsController::Awake() {
    NumberedBrick::Awake();
    Highlight(false);
    HighlightTarget(false);
    if (animatedImage) animatedImage->color = Color::Clear();
}

void RingsController::Start() {
    NumberedBrick::Start();
    UpdateColors(BoardTheme());
}

void RingsController::Merge(const Places& values) {
    ColorRingsRules::Merge(colorStates, values);
    UpdateColors(BoardTheme());
    OnMergedEvent.Invoke();
}

void RingsController::Merge(int index, int value) {
    if (index < 0 || index >= ColorRingsRules::kPlaces || colorStates[size_t(index)] != emptyColorCode)
        return;
    colorStates[size_t(index)] = value;
    UpdateColors(BoardTheme());
}

void RingsController::Clear() {
    // The place is read afresh on each pass: with {3, 3} the first pass frees both, so the second
    // finds nothing and starts no second flash.
    for (int i = 0; i < ColorRingsRules::kPlaces; ++i)
        if (const int color = colorStates[size_t(i)]; color != emptyColorCode) ClearColors(color);
}

void RingsController::Clear(int color) {
    ClearColors(color);
}

bool RingsController::ClearColors(int color) {
    const ThemeSO* theme = BoardTheme();
    if (!theme || color < 0 || size_t(color) >= theme->blockColors.size()) {
        Log::Error(kNotEnoughColors);
        return false;
    }
    // The layers are noted now because, once the delay is over, the freed places no longer tell
    // which rings to fade.
    std::vector<int> layers;
    for (int i = 0; i < ColorRingsRules::kPlaces; ++i)
        if (colorStates[size_t(i)] == color) {
            colorStates[size_t(i)] = emptyColorCode;
            layers.push_back(i);
        }
    StartCoroutine(ClearVisual(color, std::move(layers)));
    return true;
}

Routine RingsController::ClearVisual(int color, std::vector<int> layers) {
    co_await WaitForSeconds{kClearFlashDelay};
    Animate(color);
    for (int i : layers)
        if (Ring* ring = Rings()[size_t(i)]) ring->Fade();
}

void RingsController::Highlight(bool value) {
    if (outline) outline->gameObject()->SetActive(value);
}

void RingsController::HighlightTarget(bool value) {
    if (targetOutline) targetOutline->gameObject()->SetActive(value);
}

void RingsController::UpdateColors(const ThemeSO* theme) {
    // Without a theme the count is 0, so both rings go transparent while colorStates keeps its
    // codes for a later repaint.
    const size_t count = theme ? theme->blockColors.size() : 0;
    for (int i = 0; i < ColorRingsRules::kPlaces; ++i) {
        Ring* ring = Rings()[size_t(i)];
        if (!ring) continue;
        const int c = colorStates[size_t(i)];
        if (c < 0 || size_t(c) >= count) {
            ring->Clear();
            continue;
        }
        const Color color = theme->blockColors[size_t(c)];
        // A ring that already shows its colour stays still while its neighbour pops in.
        if (ring->IsShown() && ring->image && ring->image->color == color) continue;
        // Clearing first puts the animator back in its default state, which ends a running fade
        // before the colour trigger fires.
        ring->Clear();
        ring->SetColor(color);
    }
}

void RingsController::Animate(int color) {
    const ThemeSO* theme = BoardTheme();
    if (!theme || color < 0 || size_t(color) >= theme->blockColors.size()) return;
    if (animatedImage) animatedImage->color = theme->blockColors[size_t(color)];
    if (Animator* a = gameObject()->GetComponent<Animator>()) a->SetTrigger(clearTrigger);
}
