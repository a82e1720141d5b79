/*
 * Tints the streak's pictures and runs its stretch, narrowing and fade as one tween sequence
 * linked to the object.
 */
#include "games/colorrings/LineVFX.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

void LineVFX::SetColor(Color color) {
    for (const auto& image : images)
        if (image) image->color = color.WithAlpha(image->color.a);
}

void LineVFX::Play() {
    RectTransform& t = transform();
    t.localScale = {1, 0, 1};
    Sequence s;
    s.Append(DOScale(t, Vec3{1, 1, 1}, 0.18f).SetEase(Ease::OutCubic));
    s.Append(DOScale(t, Vec3{0.35f, 1, 1}, 0.6f).SetEase(Ease::InQuad));
    if (CanvasGroup* g = group.Get()) {
        g->alpha = 1;
        // The fade overlaps the narrowing, which runs from 0.18 s to 0.78 s: it starts at 0.4 s
        // and ends at 0.9 s, within kLifeTime.
        s.Insert(0.4f, Tweens::To(
                           g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, 0.5f)
                           .SetEase(Ease::InQuad));
    }
    s.SetLink(gameObject());
}
