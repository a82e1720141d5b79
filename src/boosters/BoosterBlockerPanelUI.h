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

    // The banner never reaches below `worldBottom` (world space, y up): its frame loses height,
    // down to minFrameHeight, so no target on the board is hidden under it.
    void FitAbove(float worldBottom);
    float minFrameHeight = 180;

    void Start() override;
    // Cancels the booster, as the close button.
    bool OnBack() override;
    // The raised targets are picked on the board.
    bool PassesBoardKeys() const override { return true; }

  private:
    ::BoosterPreset boosterPreset;
    float fullHeight_ = -1;
    ScopedConnection closeConnection;
};
