/*
 * Wires the rating popup's buttons and shows the choice as a row of lit stars. Later and close
 * just hide it, while rate also tells RateGameManager, which receives the star clicks too and
 * calls HighlightStars in return. Each Show begins with no star chosen.
 */
#include "services/RateGamePopup.h"

#include "services/RateGameManager.h"

void RateGamePopup::Start() {
    Ref<RateGamePopup> self(this);
    auto hide = [self] {
        if (self) self->Hide();
    };
    if (closeButton) connections_.Add(closeButton->onClick.Subscribe(hide));
    if (laterButton) connections_.Add(laterButton->onClick.Subscribe(hide));
    if (rateButton)
        connections_.Add(rateButton->onClick.Subscribe([self] {
            if (!self) return;
            self->Hide();
            if (auto* manager = RateGameManager::Instance()) manager->HandleRateButtonClick();
        }));
    for (auto& star : starButtons) {
        if (!star || !star->button) continue;
        // The sibling index must match the star's place in starButtons, because HighlightStars
        // compares the two.
        const int id = star->gameObject()->GetSiblingIndex();
        connections_.Add(star->button->onClick.Subscribe([id] {
            if (auto* manager = RateGameManager::Instance()) manager->HandleStarButtonClick(id);
        }));
    }
    Reset();
}

void RateGamePopup::Show(Action onCompleted, bool useAnimation) {
    Reset();
    PopupUI::Show(std::move(onCompleted), useAnimation);
}

void RateGamePopup::Reset() {
    if (rateButton) rateButton->interactable = false;
    HighlightStars(-1);
}

void RateGamePopup::HighlightStars(int id) {
    // The signed cast lets -1 light nothing; compared as unsigned, it would light the whole row.
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i]) starButtons[i]->SetHighlighted(int(i) <= id);
}
