/*
 * Keeps the scene tree's ownership and activation consistent. A parent owns its children through
 * unique_ptr and the Engine owns the roots, while parent_ is a plain back pointer, so a move must
 * hand over the unique_ptr and update parent_ together. SetActive and SetParent compare
 * activeInHierarchy before and after, and run component hooks through ActivationChanged only when
 * it flipped. Hooks may change the tree, so they run after the structure is complete.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

GameObject::GameObject(std::string n) : name(std::move(n)) {
    rect_.owner_ = this;
}

GameObject::~GameObject() {
    MarkDead();
    // Detaches the components first, so their destructors find a null go_ instead of a
    // half-destroyed object.
    for (auto& c : components_) c->go_ = nullptr;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    // The staging parent may be null as well; only then does the object become a root.
    if (!parent) parent = Engine::Instance().StagingParent();
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        raw->sceneId = parent->sceneId;
        parent->children_.push_back(std::move(go));
    } else {
        raw->sceneId = Engine::Instance().ActiveSceneId();
        Engine::Instance().AddRoot(std::move(go));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes; the hooks wait
    // until the parent is activated.
    if (was != now) ActivationChanged(now);
}

// Runs this object's components first, then its children, for enabling and disabling alike.
void GameObject::ActivationChanged(bool nowActive) {
    // Turns null if a hook destroys this object, so both loops test it before touching members.
    Ref<GameObject> self(this);
    // Hooks may remove components or move children away; walk what was here when it began.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& ref : comps) {
        if (!self) return;
        Component* c = ref.Get();
        if (!c || c->go_ != this) continue;
        if (nowActive)
            c->CallAwakeAndEnable();
        else
            c->CallDisable();
        // A hook may have toggled this object again; the newer call has done the work.
        if (activeInHierarchy() != nowActive) return;
    }
    for (auto& ref : kids) {
        if (!self) return;
        GameObject* ch = ref.Get();
        if (!ch || ch->parent_ != this) continue;
        // A child with its own flag off was inactive before and still is, so its subtree gets no
        // hooks.
        if (ch->active_ && !ch->destroyPending_) ch->ActivationChanged(nowActive);
        if (activeInHierarchy() != nowActive) return;
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    // The component is already in the list here, so its Awake can find it through GetComponent. On
    // an inactive object the hooks wait for activation.
    if (activeInHierarchy()) raw->CallAwakeAndEnable();
    return raw;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Instance().roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Engine::Instance().roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto item = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts places after removal: moving A to 2 in A,B,C,D gives B,C,A,D. Clamping also
    // lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(item));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Hands ownership to the caller through out; with a null out, erasing the entry destroys the
// child.
void GameObject::RemoveChild(GameObject* child, std::unique_ptr<GameObject>* out) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            if (out) *out = std::move(*it);
            children_.erase(it);
            return;
        }
    }
}

void GameObject::SetParent(GameObject* parent, int index) {
    if (parent == parent_ && index < 0) return;
    // Moving under itself or a descendant would make a cycle that owns itself, cut off from the
    // roots.
    if (parent && (parent == this || parent->IsChildOf(this))) return;
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> me;
    if (parent_)
        parent_->RemoveChild(this, &me);
    else
        me = Engine::Instance().TakeRoot(this);
    if (!me) return;
    parent_ = parent;
    if (parent) {
        auto& list = parent->children_;
        // Computed after the removal, so within the same parent the index is the final position.
        int at = index < 0 ? int(list.size()) : std::min(index, int(list.size()));
        list.insert(list.begin() + at, std::move(me));
    } else {
        Engine::Instance().AddRoot(std::move(me), index);
    }
    bool now = activeInHierarchy();
    if (was != now) ActivationChanged(now);
}

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& ch : children_) {
        if (ch->name != head) continue;
        if (slash == std::string::npos) return ch.get();
        // A failed branch does not end the search: for "a/b", if the first child named "a" has no
        // "b", the next "a" is tried.
        if (auto* f = ch->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// Starts at the parent, so an object is not a child of itself; SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

namespace {
// Copies a single node without components or children; Instantiate adds those.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneContext& ctx) {
    auto go = std::make_unique<GameObject>(src.name);
    ctx.Map(const_cast<GameObject*>(&src), go.get());
    go->transform() = src.transform();
    go->dontDestroyOnLoad = false;
    return go;
}
}  // namespace

// Works in phases: copy everything detached, redirect references, attach to the tree, then
// activate.
GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    if (!parent) parent = Engine::Instance().StagingParent();
    CloneContext ctx;
    // Copy the structure first (inactive, detached) so no hook runs on a half-built tree.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
        auto go = CloneTree(src, ctx);
        go->active_ = src.active_;
        for (auto& c : src.components_) {
            if (!c->IsAlive()) continue;
            auto cc = c->Clone();
            // Catches a subclass that inherits its base's Clone and so loses its own part. The
            // copy is still used after the error is logged.
            if (typeid(*cc) != typeid(*c))
                Log::Error(std::string("Component copied as another type: ") + c->TypeName());
            ctx.Map(c.get(), cc.get());
            cc->go_ = go.get();
            go->components_.push_back(std::move(cc));
        }
        for (auto& ch : src.children_) {
            auto cch = copy(*ch);
            cch->parent_ = go.get();
            go->children_.push_back(std::move(cch));
        }
        return go;
    };
    auto root = copy(original);
    // Has to wait for the whole tree, since a component may refer to an object copied after it.
    ctx.RemapAll();
    GameObject* raw = root.get();
    bool rootActive = raw->active_;
    // Forced off so that SetActive below sees a change; with the flag already true it would return
    // early and no hook would run.
    raw->active_ = false;
    std::function<void(GameObject*, int)> setScene = [&](GameObject* g, int id) {
        g->sceneId = id;
        for (auto& ch : g->children_) setScene(ch.get(), id);
    };
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(root));
        setScene(raw, parent->sceneId);
    } else {
        Engine::Instance().AddRoot(std::move(root));
        setScene(raw, Engine::Instance().ActiveSceneId());
    }
    raw->SetActive(rootActive);
    return raw;
}
