// A board's sounds by id.
#pragma once
#include <vector>

#include "audio/SoundItem.h"
#include "engine/Component.h"

class SoundCollection : public Component {
    COMPONENT(SoundCollection)
  public:
    std::vector<SoundItem> collection;
    PlaySfx* GetSfx(SoundId id) const;
    // Plays the sound when present (random pitch in its range, or the given pitch).
    void Play(SoundId id) const;
    void Play(SoundId id, float pitch) const;
};

// The first item's player with that id, or null.
PlaySfx* FindSfx(const std::vector<SoundItem>& items, SoundId id);
