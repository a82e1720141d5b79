/*
 * Each spawn takes a copy of a template from the pool, places it under a parent, fills in its
 * content and schedules its return to the pool. Awake prepares the inactive storage object in
 * which returned copies wait. A spawn whose template is not set does nothing.
 */
#include "vfx/VfxManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/DelayedCall.h"
#include "progress/PlayerProgress.h"
#include "vfx/DiamonVFX.h"
#include "vfx/InformationPopup.h"
#include "vfx/RiseAndFade.h"

void VfxManager::Awake() {
    // A manager that cannot claim the instance stops here and makes no storage.
    if (!ClaimInstance()) return;
    GameObject* storage = GameObject::Create("PooledVfx", gameObject());
    storage->SetActive(false);
    storage_ = storage;
    pool_.SetStorage(storage);
}

GameObject* VfxManager::DefaultParent() {
    GameObject* parent = gameObject()->parent();
    return parent ? parent : gameObject();
}

void VfxManager::RecycleLater(GameObject* instance, float delay) {
    // The effect's own motion overrides the delay: a RiseAndFade of 1.4 seconds recycles after
    // 1.4, not after the 3 passed in.
    if (const RiseAndFade* motion = instance->GetComponent<RiseAndFade>()) delay = motion->duration;
    // Manager or effect may be destroyed during the wait, hence the two Refs tested in the call.
    Ref<VfxManager> self(this);
    Ref<GameObject> target(instance);
    DelayedCall(this, delay, [self, target] {
        if (self && target) self->pool_.Recycle(target.Get());
    });
}

float VfxManager::CollectPitch(int amount) {
    // An amount of 4 gives 1.1; 16 and more stay at 1.4, and amounts below 0 stay at 1.
    return std::clamp(1 + amount * 0.25f * 0.1f, 1.f, 1.4f);
}

void VfxManager::SpawnDiamonsVfx(int amount, Vec2 position, GameObject* parent) {
    SpawnDiamonsVfx(amount, position, parent, CollectPitch(amount));
}

void VfxManager::SpawnDiamonsVfx(int amount, Vec2 position, GameObject* parent, float pitch) {
    if (amount == 0 || !diamonVfxGO) return;
    GameObject* fx = pool_.Spawn(*diamonVfxGO, parent ? parent : DefaultParent(), position);
    if (auto* d = fx->GetComponent<DiamonVFX>()) d->Initialize(amount);
    PlayerProgress::Current().AddDiamons(amount);
    if (AudioManager* audio = AudioManager::Instance(); audio && audio->GetSfx(SoundId::CollectDiamon))
        audio->Play(SoundId::CollectDiamon, pitch);
    RecycleLater(fx, kDiamonTime);
}

void VfxManager::SpawnInformationVfx(const std::string& content, Vec2 position, GameObject* parent) {
    if (!informationTextGO || content.empty()) return;
    GameObject* fx = pool_.Spawn(*informationTextGO, parent ? parent : DefaultParent(), position);
    if (auto* info = fx->GetComponent<InformationPopup>()) info->Initialize(content);
    RecycleLater(fx, kInformationTime);
}

void VfxManager::SpawnScoreVfx(const std::string& text, Vec2 position, GameObject* parent) {
    if (!scoreTextGO || text.empty()) return;
    GameObject* fx = pool_.Spawn(*scoreTextGO, parent ? parent : DefaultParent(), position);
    if (auto* info = fx->GetComponent<InformationPopup>()) info->Initialize(text);
    RecycleLater(fx, kScoreTime);
}

void VfxManager::SpawnConfettiVfx(GameObject* parent) {
    if (!confettiVfxGO) return;
    GameObject* fx = pool_.Spawn(*confettiVfxGO, parent ? parent : gameObject(), {0, 0});
    RectTransform& t = fx->transform();
    // Anchors in opposite corners with no size difference stretch the copy over its whole parent,
    // replacing the placement Spawn gave it.
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    RecycleLater(fx, kConfettiTime);
}
