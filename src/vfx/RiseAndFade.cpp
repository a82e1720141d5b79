/*
 * Overlaps three tweens on one sequence: with the defaults, the pop takes 0.25 seconds, the rise
 * 1.4, and the fade runs from 0.7 to 1.4. The fade length is duration minus fadeDelay, so
 * fadeDelay must stay below duration.
 */
#include "vfx/RiseAndFade.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

void RiseAndFade::OnEnable() {
    sequence_.Kill();
    RectTransform& t = transform();
    t.localScale = {0.4f, 0.4f, 1};
    // The rise starts here, so the element must be placed before it is enabled.
    const Vec2 start = t.anchoredPosition;
    sequence_ = Sequence();
    sequence_.Insert(0, DOScale(t, 1, 0.25f).SetEase(Ease::OutBack))
        .Insert(0, DOAnchorPos(t, start + Vec2{0, rise}, duration).SetEase(Ease::OutCubic));
    // The fade needs a group on the element (content puts one there).
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        // An earlier run may have left this at 0.
        group->alpha = 1;
        Ref<CanvasGroup> g(group);
        sequence_.Insert(fadeDelay, Tweens::To(
                                        group, [g] { return g ? g->alpha : 0.f; },
                                        [g](float a) {
                                            if (g) g->alpha = a;
                                        },
                                        0, duration - fadeDelay));
    }
    sequence_.SetLink(gameObject());
}

void RiseAndFade::OnDisable() {
    sequence_.Kill();
}
