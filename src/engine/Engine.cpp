#include "engine/Engine.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveStatus.h"
#include "engine/Time.h"
#include "engine/Tween.h"

Engine& Engine::Instance() {
    static Engine e;
    return e;
}

void Engine::ResetAll() {
    Engine& e = Instance();
    while (!e.roots_.empty()) DestroyImmediate(e.roots_.back().get());
    e.destroys_.clear();
    e.events_.clear();
    e.loads_.clear();
    e.scenes_.clear();
    e.activeScene_.clear();
    e.quitRequested = false;
    Tweens::KillAll();
    EventSystem::Reset();
    Input::Reset();
    Time::Reset();
    SaveStatus::Reset();
}

void Engine::AddRoot(std::unique_ptr<GameObject> go, int index) {
    go->parent_ = nullptr;
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(go));
    else
        roots_.insert(roots_.begin() + index, std::move(go));
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* go) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == go) {
            auto out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    }
    return nullptr;
}

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn, bool activeOnly) const {
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (activeOnly && !g->activeSelf()) return;
        fn(g);
        for (auto& ch : g->children()) walk(ch.get());
    };
    for (auto& r : roots_) walk(r.get());
}

GameObject* Engine::FindByPathSuffix(const std::string& suffix, bool activeOnly) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject* g) {
            if (found || g->IsDestroyPending()) return;
            std::string p = g->Path();
            if (p.size() >= suffix.size() &&
                p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
                found = g;
        },
        activeOnly);
    return found;
}

GameObject* Engine::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

void Engine::SetScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
    scale_ = std::min(screenW_ / kCanvasWidth, screenH_ / kCanvasHeight);
    offX_ = (screenW_ - kCanvasWidth * scale_) / 2;
    offY_ = (screenH_ - kCanvasHeight * scale_) / 2;
}

Affine Engine::WorldToPixel() const {
    return {scale_, 0, 0, -scale_, offX_, offY_ + kCanvasHeight * scale_};
}
Vec2 Engine::PixelToWorld(Vec2 p) const {
    return WorldToPixel().Inverse().Apply(p);
}
Vec2 Engine::ScreenToWorld(Vec2 s) const {
    return PixelToWorld({s.x, float(screenH_) - s.y});
}
Vec2 Engine::WorldToScreenPoint(Vec2 w) const {
    Vec2 p = WorldToPixel().Apply(w);
    return {p.x, float(screenH_) - p.y};
}

void Engine::QueueEvent(const PlatformEvent& e) {
    events_.push_back(e);
}

void Engine::CollectComponents(std::vector<Ref<Component>>& out) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeSelf()) continue;
        for (auto& c : g->components()) out.emplace_back(c.get());
        const auto& ch = g->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
}

void Engine::UpdateComponents() {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list) {
        if (r && r->isActiveAndEnabled()) r->CallStartIfNeeded();
    }
    for (auto& r : list) {
        if (r && r->isActiveAndEnabled() && r->started_) r->Update();
    }
}

void Engine::LateUpdateComponents() {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list)
        if (r && r->isActiveAndEnabled() && r->started_) r->LateUpdate();
}

void Engine::StepRoutines() {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list)
        if (r && r->go_ && r->go_->activeInHierarchy()) r->StepRoutines();
}

void Engine::Tick(float realDelta) {
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    // Failed background writes are reported here, on the main thread.
    Prefs::DeliverWriteResults();
    auto events = std::move(events_);
    events_.clear();
    for (auto& e : events) {
        if (e.type == PlatformEvent::Type::Quit)
            quitRequested = true;
        else if (e.type == PlatformEvent::Type::Resize)
            SetScreenSize(e.width, e.height);
        else if (e.type == PlatformEvent::Type::Background)
            SetApplicationPaused(true);
        else if (e.type == PlatformEvent::Type::Foreground)
            SetApplicationPaused(false);
        else
            EventSystem::Handle(e);
    }
    UpdateComponents();
    StepRoutines();
    Tweens::Update();
    LateUpdateComponents();
    StepLoads();
    ProcessDestroys(false);
    // Values are taken now; the writer thread puts them on disk while the next frames run.
    Prefs::Commit();
    Font::Default().EndFrame();
}

void Engine::Render(PixelCanvas& canvas) {
    if (canvas.Width() != screenW_ || canvas.Height() != screenH_) canvas.Resize(screenW_, screenH_);
    canvas.Clear(Color::Black());
    DrawList list;
    list.Build();
    list.Render(canvas);
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list) {
        if (!r || !r->isActiveAndEnabled()) continue;
        r->OnApplicationPause(paused);
        if (r) r->OnApplicationFocus(!paused);
    }
    if (paused) Prefs::FlushIfDirty();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    scenes_.push_back({name, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
}

void Engine::LoadScene(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
    if (it == scenes_.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // Everything not kept alive goes with the old scene.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad) doomed.push_back(r.get());
    for (GameObject* g : doomed) DestroyImmediate(g);
    activeScene_ = name;
    ++sceneId_;
    SceneBuilder b = it->second;
    b();
}

std::shared_ptr<Engine::AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    loads_.push_back(op);
    return op;
}

void Engine::StepLoads() {
    auto loads = loads_;
    for (auto& op : loads) {
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
            continue;
        }
        if (!op->allowSceneActivation) continue;
        loads_.erase(std::remove(loads_.begin(), loads_.end(), op), loads_.end());
        LoadScene(op->scene);
        op->progress = 1;
        op->isDone = true;
    }
}

void Engine::ProcessDestroys(bool all) {
    auto list = std::move(destroys_);
    destroys_.clear();
    for (auto& d : list) {
        Object* o = d.obj.Get();
        if (!o) continue;
        if (!all && d.at > Time::time) {
            destroys_.push_back(d);
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyImmediate(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyImmediate(c);
    }
}

void Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj); go && delay <= 0) go->destroyPending_ = true;
    if (auto* c = dynamic_cast<Component*>(obj); c && delay <= 0) c->destroyPending_ = true;
    Engine::Instance().destroys_.push_back({Ref<Object>(obj), Time::time + std::max(delay, 0.f)});
}

namespace {
void CallDestroyHooks(GameObject* g) {
    for (size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (c->IsAlive() && c->awakeCalled()) c->OnDestroy();
    }
    for (size_t i = 0; i < g->children().size(); ++i) CallDestroyHooks(g->children()[i].get());
}
}  // namespace

void DestroyImmediate(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    // A hook of an object already being destroyed asks again: that destroy takes it along.
    for (GameObject* g = go; g; g = g->parent_)
        if (g->destroying_) return;
    go->destroying_ = true;
    Ref<GameObject> self(go);
    if (go->activeInHierarchy()) {
        go->active_ = false;
        go->ActivationChanged(false);
    }
    if (!self) return;
    CallDestroyHooks(go);
    if (!self) return;
    std::unique_ptr<GameObject> owned;
    if (go->parent_)
        go->parent_->RemoveChild(go, &owned);
    else
        owned = Engine::Instance().TakeRoot(go);
    owned.reset();
}

void DestroyImmediate(Component* c) {
    if (!c || !c->IsAlive() || !c->go_ || c->destroying_) return;
    for (GameObject* g = c->go_; g; g = g->parent_)
        if (g->destroying_) return;
    c->destroying_ = true;
    GameObject* go = c->go_;
    c->routines_.clear();
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awakeCalled()) c->OnDestroy();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}
