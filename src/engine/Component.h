// Base of every behaviour attached to a GameObject: lifecycle hooks called by active-in-hierarchy
// rules, routines hosted by the component, and lookup of sibling components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class RectTransform;

// Every concrete component names itself with this macro: it gives Instantiate its copy and the
// object dump its type name.
#define COMPONENT(T)                                    \
  public:                                               \
    std::unique_ptr<Component> Clone() const override { \
        return std::make_unique<T>(*this);              \
    }                                                   \
    const char* TypeName() const override {             \
        return #T;                                      \
    }                                                   \
                                                        \
  private:

class Component : public Object {
  public:
    Component() = default;
    // Copies carry the designer-set fields, never the runtime state.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;

    GameObject* gameObject() const { return go_; }
    RectTransform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Runs the routine's first step at once; the rest once per frame while the object is active.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    int RunningCoroutines() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { plainUpdate_ = true; }
    virtual void LateUpdate() { plainLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Whether this component's Update or LateUpdate needs every frame even when nothing else
    // happens: an animation of its own. A component whose per-frame code only follows input or
    // state that other code changes answers false, so an idle screen lets the loop sleep.
    // Asked only of components that have an Update or LateUpdate of their own.
    virtual bool WantsFrames() const { return true; }
    // True once the engine knows Update and LateUpdate are the empty ones of this base class.
    bool HasNoFrameWork() const { return plainUpdate_ && plainLateUpdate_; }

    bool awakeCalled() const { return awake_; }
    bool startCalled() const { return started_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend void DestroyImmediate(Component* c);
    friend void Destroy(Object* obj, float delay);
    friend GameObject* Instantiate(const GameObject& original, GameObject* parent);
    void CallAwakeAndEnable();
    void CallDisable();
    void CallStartIfNeeded();
    void StepRoutines();
    // Real seconds until one of its routines has something to do (infinity: none will).
    double SecondsUntilRoutines() const;

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;  // DestroyImmediate is running its hooks
    bool plainUpdate_ = false, plainLateUpdate_ = false;
    std::vector<std::shared_ptr<Routine>> routines_;
};

#include "engine/GameObject.h"

template <typename T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return go_->GetComponentInParent<T>();
}
