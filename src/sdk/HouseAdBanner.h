// The banner face of the house-ad network: a slim promotion strip along the bottom of the screen.
// A tap on it follows the promotion.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "sdk/PromotionPick.h"

class HouseAdBanner : public Component {
    COMPONENT(HouseAdBanner)
  public:
    Ref<GameObject> content;       // the strip, active while a banner is displayed
    std::vector<Promotion> faces;  // one per promoted game
    Ref<Button> button;
    std::function<std::string()> excludedGame;
    std::function<void(const std::string& gameId)> onClicked;

    HouseAdBanner() = default;
    HouseAdBanner(const HouseAdBanner& o);

    void Awake() override;
    // A game chosen since the promotion was picked is not promoted to its own players.
    void Update() override;
    // Shows one of the promotions (`pick` in [0, 1)); false when there is none.
    bool Display(double pick);
    void Conceal();
    bool IsDisplayed() const { return content && content->activeSelf(); }
    const std::string& ShownGame() const { return shownGame_; }

  private:
    std::string shownGame_;
    double pick_ = 0;
    ScopedConnection click_;
};
