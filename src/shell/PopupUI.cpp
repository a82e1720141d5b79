/*
 * Turns a panel's content on and off, with isShown making a repeated Show or Hide return without
 * calling back. With animation, Show turns the content on before the zoom and Hide turns it off
 * after it, and both call back when the zoom ends.
 */
#include "shell/PopupUI.h"

#include "engine/GameObject.h"

void PopupUI::Awake() {
    if (frame) {
        const Rect local = frame->transform().LocalRect();
        const Vec2 origin = frame->transform().WorldPosition();
        // The local rectangle is moved to world coordinates: an origin of (100, 50) and a local
        // corner of (-40, -20) give (60, 30).
        frameRect = {origin.x + local.x, origin.y + local.y, local.w, local.h};
    }
    // Kept as the end value for FadeInDimmer, which sets the live alpha to 0.
    if (dimmer) dimmerAlpha_ = dimmer->color.a;
    if (content) content->SetActive(false);
}

void PopupUI::Show(Action onCompleted, bool useAnimation) {
    if (isShown) return;
    isShown = true;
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
    if (!useAnimation) {
        if (content) content->SetActive(false);
        isShown = false;
        if (onCompleted) onCompleted();
        return;
    }
    Ref<PopupUI> self(this);
    FlashZoom([self, onCompleted] {
        if (!self) return;
        if (self->content) self->content->SetActive(false);
        if (onCompleted) onCompleted();
        // Cleared after the callback, so a Show during the zoom or from onCompleted returns early;
        // without animation it is cleared before the callback.
        self->isShown = false;
    });
}

void PopupUI::FlashZoom(Action onEnd) {
    Sequence s;
    if (frame) {
        RectTransform& t = frame->transform();
        s.Append(DOScale(t, 1 + deltaScale, flashZoomTime)).Append(DOScale(t, 1, flashZoomTime));
    } else {
        // Without a frame an equally long wait keeps the callback at the same moment.
        s.AppendInterval(2 * flashZoomTime);
    }
    s.AppendCallback(std::move(onEnd));
    s.SetUpdate(true).SetLink(this);
}

void PopupUI::FadeInDimmer() {
    if (!dimmer || dimmerAlpha_ < 0) return;
    dimmer->color.a = 0;
    DOFade(*dimmer, dimmerAlpha_, 4 * flashZoomTime).SetUpdate(true);
}
