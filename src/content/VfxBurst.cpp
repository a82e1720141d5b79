/*
 * Plays the burst with tweens started in OnEnable. Scale, alpha and the shards' place and rotation
 * are reset before the tweens start, so the same objects can play again after being disabled.
 * Shards travel by moving their anchors, which keeps the spray in proportion to the parent's size.
 */
#include "content/VfxBurst.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace {
// A shard is a small box held by its anchors around a centre point of the parent.
void PlaceAt(RectTransform& t, Vec2 centre, float half) {
    t.anchorMin = {centre.x - half, centre.y - half};
    t.anchorMax = {centre.x + half, centre.y + half};
}

void Pop(Image& img, float fromScale, float toScale, float duration) {
    RectTransform& t = img.transform();
    t.localScale = {fromScale, fromScale, 1};
    img.color.a = 1;
    DOScale(t, toScale, duration).SetEase(Ease::OutCubic);
    DOFade(img, 0, duration).SetEase(Ease::InQuad);
}
}  // namespace

void VfxBurst::OnEnable() {
    if (Image* f = flash.Get()) Pop(*f, 0.5f, 1.f, 0.18f);
    if (Image* r = ring.Get()) Pop(*r, 0.25f, 1.f, 0.5f);
    const int n = int(shards.size());
    for (int i = 0; i < n; ++i) {
        Image* shard = shards[i].Get();
        if (!shard) continue;
        RectTransform& t = shard->transform();
        // The half step puts each shard in the middle of its slice: of 10 shards, shard 0 flies at
        // 18 degrees and shard 1 at 54. With no shards the loop body never runs, so n is not zero
        // here.
        const float angle = (float(i) + 0.5f) * 2 * Mathf::Pi / float(n);
        // Odd shards are smaller and fly 80% as far, 0.352 against 0.44 with the default spread,
        // so the spray ends in two rings.
        const float reach = spread * (i % 2 ? 0.8f : 1.f);
        const float half = i % 2 ? 0.055f : 0.075f;
        const Vec2 end{0.5f + std::cos(angle) * reach, 0.5f + std::sin(angle) * reach};
        PlaceAt(t, {0.5f, 0.5f}, half);
        t.localScale = Vec3::One();
        t.localRotation = 0;
        shard->color.a = 1;
        RectTransform* tp = &t;
        Tweens::ToVec2(
            gameObject(),
            [tp, half] {
                // Recovers the centre from the lower corner, so `half` must be the value PlaceAt
                // was given.
                return Vec2{tp->anchorMin.x + half, tp->anchorMin.y + half};
            },
            [tp, half](Vec2 c) { PlaceAt(*tp, c, half); }, end, 0.55f)
            .SetEase(Ease::OutCubic);
        DOLocalRotate(t, i % 2 ? -160.f : 160.f, 0.55f).SetEase(Ease::OutQuad);
        DOScale(t, 0.2f, 0.6f).SetEase(Ease::InQuad);
        // The delay makes this the last tween to end, at 0.1 + 0.6 = 0.7 s.
        DOFade(*shard, 0, 0.6f).SetDelay(0.1f).SetEase(Ease::InQuad);
    }
}
