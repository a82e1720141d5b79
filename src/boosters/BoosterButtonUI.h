// One booster button: shows the offer's icon and price and, when the player can pay, reports the
// choice. Dimmed while the booster cannot act on the board, and a press then says why.
// Named "Booster" + the type's name ("BoosterSwap") so scripts can reach it.
#pragma once
#include <functional>
#include <string>

#include "boosters/BoosterPreset.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"

class BoosterButtonUI : public Component {
    COMPONENT(BoosterButtonUI)
  public:
    Ref<Image> icon;  // the badge; the icon's shapes are drawn inside it
    Ref<Button> button;
    Ref<Text> costText;
    Event<const BoosterPreset&> OnBoosterSelected;
    // Raised when a player who cannot pay presses a booster button (the board points to where
    // diamonds come from).
    static Event<BoosterButtonUI*>& NotEnoughDiamonds();
    static constexpr const char* kNotEnoughText =
        "Not enough diamonds\n<color=#B8BEE6>Watch an ad or claim the daily gift</color>";
    // Price text colours while the player can and cannot pay.
    Color affordableColor = Color::White();
    Color unaffordableColor = Color::Hex(0xFF5C7A);
    float unavailableAlpha = 0.45f;  // the whole button while the booster cannot act
    // Why the booster cannot act on the board as it is now, "" when it can; set by the board
    // that owns the button (a copy starts without it).
    std::function<std::string()> whyUnavailable;

    BoosterButtonUI() = default;
    BoosterButtonUI(const BoosterButtonUI& o);

    const BoosterPreset& Preset() const { return preset; }

    void Awake() override;
    void Update() override;
    bool WantsFrames() const override { return false; }  // follows the balance
    void Initialize(const BoosterPreset& boosterPreset);
    void OnClick();
    bool IsUnavailable() const { return unavailable; }

  private:
    void Say(const std::string& text);
    void ShowAvailability();

    BoosterPreset preset;
    bool initialized = false;
    bool unavailable = false;
    std::string said;  // the last reason given, and when
    double saidAt = -1e9;
    ScopedConnection clickConnection;
    Tween shake;
};
