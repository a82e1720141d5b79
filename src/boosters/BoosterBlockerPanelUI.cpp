/*
 * Runs the banner shown while a booster is armed. The preset fills its badge and texts, then
 * FitAbove trims its frame, and both the close button and the back key end in a hide whose
 * callback raises CloseBoosterPopup. Listeners are therefore told through the hide, not at the
 * press.
 */
#include "boosters/BoosterBlockerPanelUI.h"

#include <algorithm>

#include "engine/GameObject.h"

BoosterBlockerPanelUI::BoosterBlockerPanelUI(const BoosterBlockerPanelUI& o)
    : PopupUI(o),
      closeButton(o.closeButton),
      icon(o.icon),
      titleText(o.titleText),
      descriptionText(o.descriptionText),
      minFrameHeight(o.minFrameHeight),
      boosterPreset(o.boosterPreset) {}

void BoosterBlockerPanelUI::FitAbove(float worldBottom) {
    GameObject* f = frame.Get();
    if (!f) return;
    RectTransform& t = f->transform();
    // The first call stores the untrimmed height and later calls start from it, so repeated
    // fitting doesn't shrink the frame further each time.
    if (fullHeight_ < 0) fullHeight_ = t.sizeDelta.y;
    t.sizeDelta.y = fullHeight_;
    const auto c = t.WorldCorners();
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    if (bottom >= worldBottom || top <= bottom) return;
    // World units per local unit, from the frame as it stands.
    const float perUnit = (top - bottom) / fullHeight_;
    // With top 1500, bottom 1200, height 300 and worldBottom 1300, perUnit is 1 and the height
    // becomes 200. This counts on the top edge staying put as the height changes.
    t.sizeDelta.y = std::max(minFrameHeight, (top - worldBottom) / perUnit);
}

void BoosterBlockerPanelUI::SetBoosterPreset(const ::BoosterPreset& preset) {
    boosterPreset = preset;
    if (Image* badge = icon.Get()) {
        badge->color = preset.IconColor;
        preset.Icon.Build(badge->gameObject(), Color::White());
    }
    if (descriptionText) descriptionText->text = preset.Description;
    if (titleText) titleText->text = preset.Title;
}

void BoosterBlockerPanelUI::Start() {
    PopupUI::Start();
    if (!closeButton) return;
    Ref<BoosterBlockerPanelUI> self(this);
    closeConnection = closeButton->onClick.Subscribe([self] {
        if (!self) return;
        self->Hide(
            [self] {
                if (self) self->CloseBoosterPopup.Invoke();
            },
            false);
    });
}

bool BoosterBlockerPanelUI::OnBack() {
    if (Press(closeButton)) return true;
    Ref<BoosterBlockerPanelUI> self(this);
    Hide(
        [self] {
            if (self) self->CloseBoosterPopup.Invoke();
        },
        false);
    return true;
}
