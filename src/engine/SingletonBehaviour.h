// Base of the app-wide singleton components: the first instance of T wins and is reached
// through Instance(); later duplicates destroy their object.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

template <typename T>
class SingletonBehaviour : public Component {
  public:
    bool dontDestroyOnLoad = true;

    static T* Instance() { return instance_.Get(); }

    // Derived classes call this first in their Awake and stop when it returns false.
    bool ClaimInstance() {
        if (instance_ && instance_.Get() != this) {
            Destroy(gameObject());
            return false;
        }
        instance_ = static_cast<T*>(this);
        if (dontDestroyOnLoad) {
            GameObject* root = gameObject();
            while (root->parent()) root = root->parent();
            root->dontDestroyOnLoad = true;
        }
        return true;
    }
    void Awake() override { ClaimInstance(); }
    bool IsInstance() const { return instance_.Get() == this; }

  protected:
    static inline Ref<T> instance_;
};
