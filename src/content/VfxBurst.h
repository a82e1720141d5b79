// The destroy effect's player: each time it appears, a flash, an expanding ring and a spray of
// shards, laid out as fractions of its rectangle so any cell size looks the same. Done in 0.7 s.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"

class VfxBurst : public Component {
    COMPONENT(VfxBurst)
  public:
    Ref<Image> flash;
    Ref<Image> ring;
    std::vector<Ref<Image>> shards;
    float spread = 0.44f;  // how far the shards fly, as a fraction of the rectangle

    void OnEnable() override;
};
