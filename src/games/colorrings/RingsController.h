// One ring stack: a board cell or the stack inside the dragged piece. Holds the two places (big
// ring, middle ring), applies merges and clears to them and shows them in the board theme's
// colours: a pop for a new ring, a flash in the cleared colour and a fade for a cleared one.
#pragma once
#include <array>
#include <vector>

#include "board/NumberedBrick.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "games/colorrings/ColorRingsRules.h"
#include "games/colorrings/Ring.h"

class ThemeSO;

class RingsController : public NumberedBrick {
    COMPONENT(RingsController)
  public:
    using Places = ColorRingsRules::Places;
    static constexpr int emptyColorCode = ColorRingsRules::kEmpty;
    static constexpr const char* clearTrigger = "Clear";
    // The fixed text of a clear the theme has no colour for.
    static constexpr const char* kNotEnoughColors = "CurrentUserProgress theme has not enough ring colors";
    static constexpr float kClearFlashDelay = 0.05f;

    Event<> OnMergedEvent;
    Ref<Ring> bigRing;
    Ref<Ring> middleRing;
    Ref<Image> outline;        // shown while the stack can take the dragged piece
    Ref<Image> targetOutline;  // shown while the dragged piece is over this stack and fits
    Ref<Image> animatedImage;  // tinted with a colour being cleared
    Places colorStates = ColorRingsRules::kFree;

    RingsController() = default;
    // Designer parts only; a copy starts empty.
    RingsController(const RingsController& o);

    std::array<Ring*, 2> Rings() const { return {bigRing.Get(), middleRing.Get()}; }
    Vec2 Position() const;
    bool IsFull() const { return TotalEmptyRing() == 0; }
    bool IsEmpty() const { return TotalEmptyRing() == ColorRingsRules::kPlaces; }
    int TotalEmptyRing() const { return ColorRingsRules::FreePlaces(colorStates); }

    std::vector<int> GetColors() const { return ColorRingsRules::Colors(colorStates); }
    bool CanMerge(const Places& values) const { return ColorRingsRules::CanMerge(colorStates, values); }
    // Every ring of `values` to its place (callers test CanMerge first), then repaint and tell.
    void Merge(const Places& values);
    // One ring, only into a free place.
    void Merge(int index, int value);
    // Clears each colour the stack holds now (two equal rings go in one clear).
    void Clear();
    void Clear(int color);
    // Frees every place of `color` at once and shows the flash and fade shortly after. Fails,
    // logged, leaving the places alone, for a colour the board theme does not have.
    bool ClearColors(int color);
    using NumberedBrick::Highlight;
    void Highlight(bool value) override;
    void HighlightTarget(bool value);
    void UpdateColors(const ThemeSO* theme) override;
    void Animate(int color);

    void Awake() override;
    void Start() override;

    // The live board's theme, or the packaged one when no board is up.
    static const ThemeSO* BoardTheme();
    // Two places from a stored array; false unless it has exactly two entries.
    static bool ToPlaces(const std::vector<int>& states, Places& out);

  private:
    Routine ClearVisual(int color, std::vector<int> layers);
};
