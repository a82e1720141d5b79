/*
 * Builds the audio manager with one child player per sound id, each holding its clip, its pitch
 * limits and an entry in the manager's collection. The loop casts 0 to kSoundIdCount - 1 to
 * SoundId, so the ids must run from zero without gaps.
 */
#include "audio/AudioManager.h"
#include "content/ShellContent.h"
#include "content/SoundBank.h"
#include "engine/AudioSource.h"

namespace {
// A little variety where a sound repeats often; the celebration keeps its key.
void PitchRange(SoundId id, float& lo, float& hi) {
    lo = hi = 1;
    // The comma joins both assignments under one if; ids not named here keep 1 to 1, an unchanged
    // pitch.
    if (id == SoundId::Click) lo = 0.95f, hi = 1.05f;
    if (id == SoundId::NewHighScore) lo = 0.97f, hi = 1.03f;
}
}  // namespace

namespace ShellContent {
void BuildAudioManager(GameObject* parent) {
    GameObject* root = GameObject::Create("AudioManager", parent);
    auto* manager = root->AddComponent<AudioManager>();
    for (int i = 0; i < kSoundIdCount; ++i) {
        const SoundId id = SoundId(i);
        GameObject* player = GameObject::Create(SoundIdName(id), root);
        auto* source = player->AddComponent<AudioSource>();
        source->clip = GetSound(id);
        auto* sfx = player->AddComponent<PlaySfx>();
        sfx->source = source;
        sfx->playOnAwake = false;
        PitchRange(id, sfx->minPitch, sfx->maxPitch);
        manager->collection.push_back({id, sfx});
    }
}
}  // namespace ShellContent
