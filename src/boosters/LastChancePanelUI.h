// The offer at game over: the board's boosters once more, popping up one after another. Choosing
// one hides the panel and reports the choice; the close button hides it and ends the game.
#pragma once
#include <vector>

#include "boosters/BoosterButtonUI.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/PopupUI.h"

class LastChancePanelUI : public PopupUI {
    COMPONENT(LastChancePanelUI)
  public:
    static constexpr const char* kButtonTemplate = "Boosters/BoosterButton";

    Event<> ClosingPopup;
    Event<const BoosterPreset&> BoosterSelected;
    Ref<Button> closeButton;
    Ref<GameObject> boosterHolderTransform;
    std::vector<Ref<BoosterButtonUI>> boosterButtons;
    float revealDuration = 0.5f;  // each button's pop
    float revealInterval = 0.2f;  // between two buttons

    LastChancePanelUI();
    LastChancePanelUI(const LastChancePanelUI& o);

    void Awake() override;
    // One button per preset, in order; a second call replaces the first call's buttons.
    void Initialize(const std::vector<BoosterPreset>& boosterPresets);
    // Always animated; `onCompleted` is not used.
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    // Declines the last chance, as the close button.
    bool OnBack() override { return Press(closeButton); }

  private:
    void OnButtonSelected(const BoosterPreset& preset);
    Routine RevealButtons();

    ScopedConnection closeConnection;
    ConnectionBag buttonConnections;
    Coroutine reveal;
};
