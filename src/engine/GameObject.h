// A node of the scene tree: name, active flag, ordered children (order = draw order), its
// RectTransform and the components it owns.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RectTransform.h"

class Component;

class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an object under `parent` (a scene root when null).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

    std::string name;
    RectTransform& transform() { return rect_; }
    const RectTransform& transform() const { return rect_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool dontDestroyOnLoad = false;
    int sceneId = 0;

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (a scene root when null), at the end or at `index`.
    void SetParent(GameObject* parent, int index = -1);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int i) const { return children_.at(i).get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    GameObject* Find(const std::string& path) const;  // "a/b/c" below this object
    // Names from the root joined by '/'.
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDestroyPending() const { return destroyPending_; }

  private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend GameObject* Instantiate(const GameObject& original, GameObject* parent);
    friend void Destroy(Object* obj, float delay);
    friend void DestroyImmediate(GameObject* go);
    friend void DestroyImmediate(Component* c);

    Component* AttachComponent(std::unique_ptr<Component> c);
    void ActivationChanged(bool nowActive);
    void RemoveChild(GameObject* child, std::unique_ptr<GameObject>* out);

    RectTransform rect_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;  // DestroyImmediate is running its hooks
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deep copy of a tree with its components; references inside the copy that pointed into the
// original point to the copy's objects. Awake/OnEnable run when the copy is active.
GameObject* Instantiate(const GameObject& original, GameObject* parent);
// Destroys at the end of the frame (or after `delay` seconds of game time).
void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);

#include "engine/Component.h"

template <typename T, typename... A>
T* GameObject::AddComponent(A&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
}
template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}
template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
        if (!includeInactive && !g->activeSelf()) return;
        for (auto& c : g->components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (auto& ch : g->children_) walk(ch.get());
    };
    if (includeInactive || activeInHierarchy()) walk(this);
    return out;
}
