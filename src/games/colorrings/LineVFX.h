// The streak drawn along a cleared line: it shoots out from the line's middle along its length in
// the line's colour and fades within its second.
#pragma once
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"

class LineVFX : public Component {
    COMPONENT(LineVFX)
  public:
    static constexpr float kLifeTime = 1.f;

    std::vector<Ref<Image>> images;  // tinted; each keeps its own alpha
    Ref<CanvasGroup> group;

    LineVFX() = default;
    LineVFX(const LineVFX& o) : Component(o), images(o.images), group(o.group) {}

    void SetColor(Color color);
    void Play();
};
