/*
 * Keeps an entry for each copy it makes, with the template's address and an in-use flag. Spawn
 * reuses a free entry of the same template or adds one, and Recycle frees it again. Templates are
 * matched by address, so one must stay where it is while its copies are pooled.
 */
#include "vfx/ObjectPool.h"

#include <algorithm>

void ObjectPool::Purge() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.instance; }),
        entries_.end());
}

GameObject* ObjectPool::Spawn(const GameObject& tmpl, GameObject* parent, Vec2 position, float rotation) {
    // Drops entries whose instance was destroyed elsewhere, so the loop below can use e.instance
    // untested.
    Purge();
    GameObject* instance = nullptr;
    for (Entry& e : entries_) {
        if (e.inUse || e.tmpl != &tmpl) continue;
        e.inUse = true;
        instance = e.instance.Get();
        instance->SetActive(false);
        break;
    }
    if (!instance) {
        // Made inside an inactive holder, so nothing wakes before it is placed.
        GameObject* staging = GameObject::Create("PoolStaging");
        staging->SetActive(false);
        instance = Instantiate(tmpl, staging);
        instance->SetActive(false);
        // Moved out before the staging object is destroyed, which would take its children along.
        instance->SetParent(parent);
        DestroyImmediate(staging);
        entries_.push_back({instance, &tmpl, true});
    } else {
        instance->SetParent(parent);
    }
    RectTransform& t = instance->transform();
    // Undoes what the last use left in the transform; the spawn's own values then go on top.
    t = tmpl.transform();
    t.localScale = Vec3::One();
    t.localRotation = rotation;
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = position;
    // Activated last: an effect such as RiseAndFade reads its position in OnEnable.
    instance->SetActive(true);
    return instance;
}

void ObjectPool::Recycle(GameObject* instance) {
    if (!instance) return;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [instance](const Entry& e) { return e.instance.Get() == instance; });
    if (it == entries_.end()) {
        Destroy(instance);
        return;
    }
    // A second recycle of the same instance changes nothing.
    if (!it->inUse) return;
    it->inUse = false;
    instance->SetActive(false);
    if (storage_) instance->SetParent(storage_.Get());
}

int ObjectPool::InUse() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return e.instance && e.inUse; }));
}

int ObjectPool::Available() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return e.instance && !e.inUse; }));
}
