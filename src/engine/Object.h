// Base of everything in the scene tree, with liveness-checked references: a Ref<T> reads as null
// once its object is gone, so a late callback can never touch a dead object.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Liveness {
    bool alive = true;
};

class Object {
  public:
    Object() : life_(std::make_shared<Liveness>()) {}
    // A copy is a new object with its own liveness.
    Object(const Object&) : life_(std::make_shared<Liveness>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }
    const std::shared_ptr<Liveness>& Life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

  protected:
    // Marks the object dead before its destructor runs (destroy order: callbacks first).
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<Liveness> life_;
};

// While Instantiate copies a tree, every Ref copied is tracked and afterwards re-pointed from the
// template's objects to their copies.
class CloneContext {
  public:
    using RemapFn = void (*)(void* ref, const CloneContext& ctx);
    static CloneContext* Active() { return active_; }
    explicit CloneContext() : previous_(active_) { active_ = this; }
    ~CloneContext() { active_ = previous_; }
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(Object* from, Object* to) { map_[from] = to; }
    Object* Find(Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    void Track(void* ref, RemapFn fn) { refs_[ref] = fn; }
    void Untrack(void* ref) { refs_.erase(ref); }
    // Ends tracking and re-points every tracked reference.
    void RemapAll() {
        active_ = previous_;
        auto refs = std::move(refs_);
        for (auto& [ref, fn] : refs) fn(ref, *this);
    }

  private:
    static inline CloneContext* active_ = nullptr;
    CloneContext* previous_;
    std::unordered_map<Object*, Object*> map_;
    std::unordered_map<void*, RemapFn> refs_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p), life_(p ? p->Life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.Get()), life_(o.Get() ? o.Get()->Life() : nullptr) {}
    Ref(const Ref& o) : p_(o.p_), life_(o.life_) {
        if (auto* ctx = CloneContext::Active()) ctx->Track(this, &Ref::Remap);
    }
    Ref& operator=(const Ref& o) {
        p_ = o.p_;
        life_ = o.life_;
        return *this;
    }
    ~Ref() {
        if (auto* ctx = CloneContext::Active()) ctx->Untrack(this);
    }

    T* Get() const { return life_ && life_->alive ? p_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        p_ = nullptr;
        life_.reset();
    }

  private:
    static void Remap(void* self, const CloneContext& ctx) {
        auto* r = static_cast<Ref*>(self);
        T* cur = r->Get();
        if (!cur) return;
        if (Object* to = ctx.Find(static_cast<Object*>(cur))) {
            if (T* t = dynamic_cast<T*>(to)) *r = Ref(t);
        }
    }
    T* p_ = nullptr;
    std::shared_ptr<Liveness> life_;
};
