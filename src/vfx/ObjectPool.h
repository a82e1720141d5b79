// Reuses copies of templates: a spawn takes a returned copy of the same template when there is
// one, else makes a new one; a recycled copy waits inactive under the pool's storage object.
#pragma once
#include <vector>

#include "engine/GameObject.h"

class ObjectPool {
  public:
    ObjectPool() = default;
    // A copy is an empty pool: instances belong to one owner.
    ObjectPool(const ObjectPool&) {}
    ObjectPool& operator=(const ObjectPool&) { return *this; }

    // Where recycled instances wait (kept inactive by the pool).
    void SetStorage(GameObject* storage) { storage_ = storage; }
    // An active copy of `tmpl` under `parent`, placed at `position` from the parent's centre, with
    // a rotation and scale 1.
    GameObject* Spawn(const GameObject& tmpl, GameObject* parent, Vec2 position, float rotation = 0);
    // Gives an instance back; one the pool did not make is destroyed.
    void Recycle(GameObject* instance);
    int InUse() const;
    int Available() const;

  private:
    struct Entry {
        Ref<GameObject> instance;
        const GameObject* tmpl;
        bool inUse;
    };
    void Purge();
    Ref<GameObject> storage_;
    std::vector<Entry> entries_;
};
