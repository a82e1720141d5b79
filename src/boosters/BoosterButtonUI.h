// One booster button: shows the offer's icon and price and, when the player can pay, reports the
// choice. Named "Booster" + the type's name ("BoosterSwap") so scripts can reach it.
#pragma once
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

    BoosterButtonUI() = default;
    BoosterButtonUI(const BoosterButtonUI& o);

    const BoosterPreset& Preset() const { return preset; }

    void Awake() override;
    void Update() override;
    void Initialize(const BoosterPreset& boosterPreset);
    void OnClick();

  private:
    BoosterPreset preset;
    bool initialized = false;
    ScopedConnection clickConnection;
    Tween shake;
};
