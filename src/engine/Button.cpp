/*
 * Turns pointer events and direct presses into onClick, with a scale tween as feedback. The
 * pointer handlers share the resting scale and the pressed flag with Press, while Update
 * separately polls interactability to dim the graphic.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, and one enabled, non-interactable group anywhere
    // above is enough to block it.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->interactable) return false;
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    restScale_ = transform().localScale;
    if (targetGraphic) baseAlpha_ = targetGraphic->color.a;
}

void Button::Update() {
    // Show the interactable state on the target graphic.
    bool dim = !IsInteractable();
    if (dim == dimmed_ || !targetGraphic) return;
    dimmed_ = dim;
    if (dim) {
        // Taken at the moment of dimming, so an alpha changed since Awake is the one restored: 0.8
        // dims to 0.4 and returns to 0.8.
        baseAlpha_ = targetGraphic->color.a;
        targetGraphic->color.a = baseAlpha_ * 0.5f;
    } else {
        targetGraphic->color.a = baseAlpha_;
    }
}

void Button::OnDisable() {
    if (pressed_) {
        // The tween must end before the scale is reset, or it could go on changing it.
        pressTween_.Kill();
        transform().localScale = restScale_;
        pressed_ = false;
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // A second press while held must not take the squeezed scale as the resting one, or 0.94 would
    // shrink to about 0.88.
    if (!pressed_) restScale_ = transform().localScale;
    pressed_ = true;
    pressTween_.Kill();
    pressTween_ = DOScale(transform(), restScale_ * pressScale, 0.06f).SetUpdate(true);
}

void Button::OnPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    pressTween_.Kill();
    pressTween_ = DOScale(transform(), restScale_, 0.12f).SetEase(Ease::OutBack).SetUpdate(true);
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    if (!pressed_) {
        // A press still springing back keeps the scale it springs back to.
        if (!pressTween_.IsActive()) restScale_ = transform().localScale;
        pressTween_.Kill();
        transform().localScale = restScale_ * pressScale;
        pressTween_ = DOScale(transform(), restScale_, 0.12f).SetEase(Ease::OutBack).SetUpdate(true);
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}
