/*
 * Opens and closes panels and tracks which are up in one list shared by all of them. Show marks
 * the panel shown, lists it and switches its content on; Hide unlists it first, then switches the
 * content off, after the zoom when animated. ShownPanels filters that list afresh on every call,
 * and Top takes its first entry.
 */
#include "engine/PopupUI.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace {
std::vector<Ref<PopupUI>>& Shown() {
    static std::vector<Ref<PopupUI>> shown;
    return shown;
}
}  // namespace

void PopupUI::SetOpen(bool open) {
    auto& shown = Shown();
    // Dropping the panel before appending it keeps one entry each and moves a reopened panel to
    // the top; entries whose panel is gone are cleared on the way.
    std::erase_if(shown, [this](const Ref<PopupUI>& p) { return !p || p.Get() == this; });
    if (open) shown.emplace_back(this);
}

std::vector<PopupUI*> PopupUI::ShownPanels() {
    std::vector<PopupUI*> out;
    const auto& shown = Shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        PopupUI* p = it->Get();
        if (p && p->isShown && p->isActiveAndEnabled() && (!p->content || p->content->activeInHierarchy()))
            out.push_back(p);
    }
    return out;
}

PopupUI* PopupUI::Top() {
    const std::vector<PopupUI*> shown = ShownPanels();
    return shown.empty() ? nullptr : shown.front();
}

void PopupUI::OnDestroy() {
    SetOpen(false);
}

bool PopupUI::OnBack() {
    Hide(nullptr, false);
    return true;
}

bool PopupUI::Press(const Ref<Button>& button) {
    Button* b = button.Get();
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
    b->onClick.Invoke();
    return true;
}

void PopupUI::Awake() {
    if (frame) {
        const Rect local = frame->transform().LocalRect();
        const Vec2 origin = frame->transform().WorldPosition();
        frameRect = {origin.x + local.x, origin.y + local.y, local.w, local.h};
    }
    // Remembers the designed opacity before any fade sets it to 0; without a dimmer here it stays
    // -1 and FadeInDimmer does nothing.
    if (dimmer) dimmerAlpha_ = dimmer->color.a;
    if (content) content->SetActive(false);
}

void PopupUI::Show(Action onCompleted, bool useAnimation) {
    if (isShown) return;
    isShown = true;
    SetOpen(true);
    if (!useAnimation) {
        if (content) content->SetActive(true);
        if (onCompleted) onCompleted();
        return;
    }
    if (frame) {
        frame->transform().localScale = Vec3::One();
        frame->transform().anchoredPosition = showPosition;
    }
    if (content) content->SetActive(true);
    FadeInDimmer();
    FlashZoom(std::move(onCompleted));
}

void PopupUI::Hide(Action onCompleted, bool useAnimation) {
    if (!isShown) return;
    SetOpen(false);
    if (!useAnimation) {
        if (content) content->SetActive(false);
        isShown = false;
        if (onCompleted) onCompleted();
        return;
    }
    // The panel may be destroyed before the zoom ends, so the callback holds a Ref and checks it
    // before touching any member.
    Ref<PopupUI> self(this);
    FlashZoom([self, onCompleted] {
        if (!self) return;
        if (self->content) self->content->SetActive(false);
        if (onCompleted) onCompleted();
        self->isShown = false;
    });
}

void PopupUI::FlashZoom(Action onEnd) {
    Sequence s;
    if (frame) {
        RectTransform& t = frame->transform();
        s.Append(DOScale(t, 1 + deltaScale, flashZoomTime)).Append(DOScale(t, 1, flashZoomTime));
    } else {
        // Without a frame, wait as long as the two zoom halves would take, 2 * 0.05 = 0.1 s by
        // default, so onEnd comes at the same moment.
        s.AppendInterval(2 * flashZoomTime);
    }
    s.AppendCallback(std::move(onEnd));
    s.SetUpdate(true).SetLink(this);
}

void PopupUI::FadeInDimmer() {
    if (!dimmer || dimmerAlpha_ < 0) return;
    dimmer->color.a = 0;
    // By default 4 * 0.05 = 0.2 s, twice the zoom, so the veil is still darkening when Show's
    // onCompleted runs.
    DOFade(*dimmer, dimmerAlpha_, 4 * flashZoomTime).SetUpdate(true);
}
