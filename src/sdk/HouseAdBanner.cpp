/*
 * Shows one promotion at a time in a strip and passes taps on, with the promoted game's id, while
 * the strip is displayed.
 */
#include "sdk/HouseAdBanner.h"

#include "engine/GameObject.h"
#include "sdk/PromotionPick.h"

// The shown game, the pick and the click subscription are not copied; the copy subscribes in its
// own Awake.
HouseAdBanner::HouseAdBanner(const HouseAdBanner& o)
    : Component(o),
      content(o.content),
      faces(o.faces),
      button(o.button),
      excludedGame(o.excludedGame),
      onClicked(o.onClicked) {}

void HouseAdBanner::Awake() {
    if (content) content->SetActive(false);
    Ref<HouseAdBanner> self(this);
    if (button)
        click_ = button->onClick.Subscribe([self] {
            if (self && self->onClicked && self->IsDisplayed()) self->onClicked(self->shownGame_);
        });
}

bool HouseAdBanner::Display(double pick) {
    if (!content) return false;
    pick_ = pick;
    const Promotion* face = ShowOnePromotion(faces, excludedGame ? excludedGame() : std::string(), pick);
    if (!face) return false;
    shownGame_ = face->gameId;
    content->SetActive(true);
    return true;
}

void HouseAdBanner::Update() {
    // Repeats the last pick with the current game now excluded. A lone face stays up, as there is
    // no other to change to.
    if (IsDisplayed() && excludedGame && faces.size() > 1 && excludedGame() == shownGame_) Display(pick_);
}

void HouseAdBanner::Conceal() {
    if (content) content->SetActive(false);
}
