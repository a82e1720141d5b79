/*
 * A linear scan finds the player; a first match whose source is null ends it, even if a later
 * duplicate has one.
 */
#include "audio/SoundCollection.h"

PlaySfx* FindSfx(const std::vector<SoundItem>& items, SoundId id) {
    for (const auto& it : items)
        if (it.soundId == id) return it.source.Get();
    return nullptr;
}

PlaySfx* SoundCollection::GetSfx(SoundId id) const {
    return FindSfx(collection, id);
}

void SoundCollection::Play(SoundId id) const {
    if (auto* s = GetSfx(id)) s->Play();
}

void SoundCollection::Play(SoundId id, float pitch) const {
    if (auto* s = GetSfx(id)) s->Play(pitch);
}
