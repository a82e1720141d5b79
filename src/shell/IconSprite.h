// An icon that shows one of several looks by sprite name: the child named after the sprite is
// shown and its siblings hidden (e.g. "sound_on" / "sound_off").
#pragma once
#include <string>

#include "engine/Component.h"

class IconSprite : public Component {
    COMPONENT(IconSprite)
  public:
    void SetSprite(const std::string& sprite);
    const std::string& Sprite() const { return sprite_; }

  private:
    std::string sprite_;
};
