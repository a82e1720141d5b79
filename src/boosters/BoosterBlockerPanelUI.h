// The panel that dims the screen while an armed booster waits for its target: it names the
// booster, tells the player what to tap, and its close button cancels the booster.
#pragma once
#include "boosters/BoosterPreset.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"

class BoosterBlockerPanelUI : public PopupUI {
    COMPONENT(BoosterBlockerPanelUI)
  public:
    Event<> CloseBoosterPopup;
    Ref<Button> closeButton;
    Ref<Image> icon;  // badge; the icon's shapes are drawn inside it
    Ref<Text> titleText;
    Ref<Text> descriptionText;

    BoosterBlockerPanelUI() = default;
    BoosterBlockerPanelUI(const BoosterBlockerPanelUI& o);

    const ::BoosterPreset& BoosterPreset() const { return boosterPreset; }
    void SetBoosterPreset(const ::BoosterPreset& preset);

    void Start() override;
    // Cancels the booster, as the close button.
    bool OnBack() override;

  private:
    ::BoosterPreset boosterPreset;
    ScopedConnection closeConnection;
};
