/*
 * Loops a two-tween sequence from maxScale down and back; one cycle lasts twice `time`, 1 second
 * by default. Enabling restarts it from maxScale.
 */
#include "vfx/Blink.h"

#include "engine/GameObject.h"

void Blink::OnEnable() {
    sequence_.Kill();
    RectTransform& t = transform();
    t.localScale = {maxScale, maxScale, maxScale};
    sequence_ = Sequence();
    sequence_.Append(DOScale(t, minScale, time).SetEase(ease))
        .Append(DOScale(t, maxScale, time).SetEase(ease));
    sequence_.SetLoops(-1).SetLink(gameObject());
}

void Blink::OnDisable() {
    sequence_.Kill();
}
