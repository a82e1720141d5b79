/*
 * Runs the app one Tick at a time: queued events go to input first, then components, routines and
 * tweens move on, and scene loads and deferred destroys come last, when no component walk is under
 * way. Objects are owned by the root list or by their parent, so the walks collect Ref handles and
 * test each again before use, because a hook may destroy what comes later. Drawing flattens the
 * tree into a DrawList and compares its keys and bounds with those remembered from the last
 * picture, to redraw only damaged rectangles. Stepped scenes are built under an inactive holder by
 * StepLoads, and LoadScene then moves their roots into the place of the old ones.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// The root list is read again on every round, so roots that a destroy hook creates go too. The
// queues are cleared after that, since hooks may still add to them. Window size, scene counter and
// the remembered picture stay as they are.
void Engine::ResetAll() {
    Engine& e = Instance();
    while (!e.roots_.empty()) DestroyImmediate(e.roots_.back().get());
    e.destroys_.clear();
    e.events_.clear();
    e.loads_.clear();
    e.scenes_.clear();
    e.steppedScenes_.clear();
    e.staging_ = {};
    e.activeScene_.clear();
    e.quitRequested = false;
    Tweens::KillAll();
    EventSystem::Reset();
    Input::Reset();
    Time::Reset();
    SaveStatus::Reset();
}

// Takes ownership. A negative index, or one at or past the end, appends; another puts the object
// in front of the root now at that place.
void Engine::AddRoot(std::unique_ptr<GameObject> go, int index) {
    go->parent_ = nullptr;
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(go));
    else
        roots_.insert(roots_.begin() + index, std::move(go));
}

// Hands ownership to the caller, or gives null when the object is not a root. The pointer is moved
// out before the erase, which would otherwise delete the object.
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

// Visits parents before children, in sibling order; with activeOnly an inactive object hides its
// whole subtree. The loops run over the live lists, so `fn` must not add, remove or move objects.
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
            // The first match in walk order wins; the walk cannot stop early, so later visits just
            // return. A match must start at a name: "Panel" fits "Root/Panel" but not
            // "Root/SubPanel", where the character before it is 'b' and not '/'.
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

// Sizes are held to at least 1, so the scale is never zero and the mapping can be inverted. The
// smaller ratio wins and the rest becomes equal bars: 1080 x 2400 gives scale 1, offX_ 0 and offY_
// 240.
void Engine::SetScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
    scale_ = std::min(screenW_ / kCanvasWidth, screenH_ / kCanvasHeight);
    offX_ = (screenW_ - kCanvasWidth * scale_) / 2;
    offY_ = (screenH_ - kCanvasHeight * scale_) / 2;
}

// World y grows upwards and pixel y downwards, hence the negative scale and the offset to the
// canvas's bottom edge. In a 1080 x 2400 window world y 0 lands on pixel row 2160 and world y 1920
// on row 240.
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

// Appends the components of active objects, parents first. Roots and children are pushed in
// reverse, so that the stack gives them back in sibling order.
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

// Two passes, so that the Starts of this list have run before its first Update. A component
// enabled only during the second pass has not started yet, and one created meanwhile is not in the
// list: both wait for the next frame.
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

// Asks only for an active object, not an enabled component: routines go on while their component
// is disabled.
void Engine::StepRoutines() {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list)
        if (r && r->go_ && r->go_->activeInHierarchy()) r->StepRoutines();
}

void Engine::Tick(float realDelta, float idleSeconds) {
    Time::BeginFrame(realDelta, idleSeconds);
    Input::BeginFrame();
    // Failed background writes are reported here, on the main thread.
    Prefs::DeliverWriteResults();
    // The queue is taken out whole, so events queued by a handler wait for the next frame instead
    // of lengthening this loop.
    auto events = std::move(events_);
    events_.clear();
    settle_ = !events.empty();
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
    // Runs after the updates, so a load requested by a component this frame already takes its
    // first step here.
    StepLoads();
    // A Destroy without delay made earlier in this frame is due by now, as its time equals the
    // current one.
    ProcessDestroys(false);
    // Values are taken now; the writer thread puts them on disk while the next frames run.
    Prefs::Commit();
    Font::Default().EndFrame();
}

// Stores the hash it compares, so asking twice about the same picture says true, then false. The
// window size is mixed in because a resize needs a new picture even when the list hashes the same.
bool Engine::FrameChanged() {
    DrawList list;
    list.Build();
    uint64_t h = list.Signature() ^ (uint64_t(screenW_) << 40) ^ (uint64_t(screenH_) << 20);
    bool changed = !havePicture_ || h != lastPicture_;
    havePicture_ = true;
    lastPicture_ = h;
    if (changed) {
        settle_ = true;
        ++framesChanged_;
    }
    return changed;
}

double Engine::SecondsUntilNextFrame() const {
    // A pending load takes a step each frame, so the loop must not sleep while one is queued.
    if (settle_ || !events_.empty() || !loads_.empty()) return 0;
    double soonest = Tweens::SecondsUntilDue();
    // Destroy times are game time and the answer is real time: 2 seconds left at timeScale 0.5 are
    // 4 real seconds. At timeScale 0 they never come due, so they do not count.
    for (const auto& d : destroys_) {
        if (!d.obj.Get()) continue;
        if (Time::timeScale > 0)
            soonest = std::min(soonest, std::max(0.0, (d.at - Time::time) / Time::timeScale));
    }
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list) {
        if (soonest <= 0) return 0;
        if (!r || !r->isActiveAndEnabled()) continue;
        // Its Start is still owed, and only a frame can run it.
        if (!r->started_) return 0;
        if (!r->HasNoFrameWork() && r->WantsFrames()) return 0;
        if (r->go_ && r->go_->activeInHierarchy()) soonest = std::min(soonest, r->SecondsUntilRoutines());
    }
    return soonest;
}

// Draws everything and makes this canvas the base for later RenderChanges calls. The black clear
// also fills the bars beside the fitted canvas.
void Engine::Render(PixelCanvas& canvas) {
    if (canvas.Width() != screenW_ || canvas.Height() != screenH_) canvas.Resize(screenW_, screenH_);
    canvas.Clear(Color::Black());
    DrawList list;
    list.Build();
    canvas.BeginRecording();
    list.Render(canvas);
    canvas.EndRecording();
    Remember(list, canvas);
}

// The canvas's address is kept only to recognise it again. Its pixels must not be changed by other
// means between calls, since RenderChanges trusts them to match these keys.
void Engine::Remember(const DrawList& list, const PixelCanvas& canvas) {
    drawn_.clear();
    drawn_.reserve(list.Items().size());
    for (const DrawItem& it : list.Items()) drawn_.push_back({DrawList::Key(it), DrawList::Bounds(it)});
    drawnCanvas_ = &canvas;
}

namespace {
// The smallest rectangle around both, which may cover pixels of neither: 10 x 10 at (0,0) and at
// (20,20) give 30 x 30.
IRect Union(IRect a, IRect b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
// True when the space between them is less than `gap` on both axes. With gap 16, a rectangle
// ending at x 100 is near one starting at 115, but not one starting at 116.
bool Near(IRect a, IRect b, int gap) {
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}
// Adds a rectangle to a short list, merging it with those it touches.
void AddDamage(std::vector<IRect>& rects, IRect r, IRect screen) {
    // Cut to the screen first; what lies wholly outside damages nothing.
    int x0 = std::max(r.x, screen.x), y0 = std::max(r.y, screen.y);
    int x1 = std::min(r.x + r.w, screen.x + screen.w), y1 = std::min(r.y + r.h, screen.y + screen.h);
    if (x1 <= x0 || y1 <= y0) return;
    r = {x0, y0, x1 - x0, y1 - y0};
    // A merged rectangle may reach others, so the search starts over until nothing is near. The
    // list therefore never holds overlapping rectangles: no pixel is redrawn twice, and TooMuch
    // may simply add up areas.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (Near(rects[i], r, 16)) {
                r = Union(rects[i], r);
                rects.erase(rects.begin() + long(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

using Drawn = std::vector<std::pair<uint64_t, IRect>>;

// Holds values only, no pointers to graphics, so it can be compared with a later frame after those
// objects are gone.
Drawn Snapshot(const DrawList& list) {
    Drawn out;
    out.reserve(list.Items().size());
    for (const DrawItem& it : list.Items()) out.push_back({DrawList::Key(it), DrawList::Bounds(it)});
    return out;
}

// Items [0, count) of `now` matched in order against what a canvas holds: an item matched with an
// unchanged key draws the same pixels as before; every other item, new or gone, damages where it
// is or was. `changed` says which of `now` did not match.
std::vector<IRect> Damage(const Drawn& held, const Drawn& now, size_t count, IRect screen,
                          std::vector<bool>* changed) {
    // Equal items share a key, so each key keeps its held places in rising order, and `next`
    // remembers how far they are used up.
    std::unordered_map<uint64_t, std::vector<int>> old;
    for (int i = 0; i < int(held.size()); ++i) old[held[i].first].push_back(i);
    std::unordered_map<uint64_t, size_t> next;
    std::vector<bool> kept(held.size(), false);
    if (changed) changed->assign(count, false);
    std::vector<IRect> damage;
    // Matches may only move forward in the held order, because a change of order changes what lies
    // on top. Held A B C against now B A C: B matches place 1, A at place 0 is behind it and
    // counts as changed, C matches place 2. A missed match costs extra drawing, never a wrong
    // picture.
    int lastMatched = -1;
    for (size_t n = 0; n < count; ++n) {
        const uint64_t key = now[n].first;
        auto found = old.find(key);
        bool matched = false;
        if (found != old.end()) {
            auto& indices = found->second;
            size_t& at = next[key];
            while (at < indices.size() && indices[at] <= lastMatched) ++at;
            if (at < indices.size()) {
                lastMatched = indices[at++];
                kept[size_t(lastMatched)] = true;
                matched = true;
            }
        }
        if (!matched) {
            AddDamage(damage, now[n].second, screen);
            if (changed) (*changed)[n] = true;
        }
    }
    // The key includes the place, so an item that moved is damaged twice: above where it is now,
    // here where it was.
    for (size_t i = 0; i < held.size(); ++i)
        if (!kept[i]) AddDamage(damage, held[i].second, screen);
    return damage;
}

// Past this a full redraw costs less than many pieces.
bool TooMuch(const std::vector<IRect>& damage, IRect screen) {
    // Summed in 64 bits, as pixel counts times ten can pass an int. The limit is 70% of the
    // screen: 1,451,520 of the 2,073,600 pixels of a 1080 x 1920 window.
    long long area = 0;
    for (const IRect& r : damage) area += (long long)r.w * r.h;
    return damage.size() > 24 || area * 10 > (long long)screen.w * screen.h * 7;
}

// The lowest changed item covering half the screen or more (a fade, a dimmer), or 0.
size_t LayerSplit(const Drawn& now, const std::vector<bool>& changed, IRect screen) {
    // Starts at 1, since nothing lies under item 0 and 0 means no split. `changed` must cover
    // every item of `now`. Bounds are cut to the window, so what hangs outside does not help an
    // item reach half.
    for (size_t i = 1; i < now.size(); ++i) {
        if (!changed[i]) continue;
        const IRect b = now[i].second;
        const int w = std::min(b.x + b.w, screen.w) - std::max(b.x, 0);
        const int h = std::min(b.y + b.h, screen.h) - std::max(b.y, 0);
        if (w > 0 && h > 0 && (long long)w * h * 2 >= (long long)screen.w * screen.h) return i;
    }
    return 0;
}
}  // namespace

std::vector<IRect> Engine::RenderChanges(PixelCanvas& canvas) {
    const IRect screen{0, 0, screenW_, screenH_};
    // The remembered keys say nothing about another canvas or size, so this draws in full and
    // reports the whole window.
    if (drawnCanvas_ != &canvas || canvas.Width() != screenW_ || canvas.Height() != screenH_) {
        Render(canvas);
        return {screen};
    }
    DrawList list;
    list.Build();
    Drawn now = Snapshot(list);
    std::vector<bool> changed;
    std::vector<IRect> damage = Damage(drawn_, now, now.size(), screen, &changed);
    bool layered = false;
    canvas.BeginRecording();
    if (TooMuch(damage, screen)) {
        damage = {screen};
        // A large item changing over a picture that stays: what lies under it is kept in a layer
        // of its own, brought up to date by its own damage, and copied back under what is above.
        size_t split = LayerSplit(now, changed, screen);
        // Nothing large changed, yet much did (a fade's cover gone): when the layer holds nearly
        // this picture, bringing it up to date and copying it costs less than a full redraw.
        if (!split && haveUnder_ && under_.Width() == screenW_ && under_.Height() == screenH_ &&
            !TooMuch(Damage(underHeld_, now, now.size(), screen, nullptr), screen))
            split = now.size();
        // The layer holds items [0, split) and the rest is drawn over its copy. When split is the
        // item count, the copy is already the whole picture and the Render call adds nothing.
        if (split) {
            UpdateUnderLayer(list, now, split);
            canvas.CopyFrom(under_, screen);
            list.Render(canvas, split);
            layered = true;
            ++layeredFrames_;
        } else {
            canvas.ClearRect(screen, Color::Black());
            list.Render(canvas);
        }
    } else {
        // Each piece is cleared first and then gets every item that reaches into it, in order, so
        // translucent items do not blend over their own old pixels.
        for (const IRect& r : damage) {
            canvas.ClearRect(r, Color::Black());
            list.RenderArea(canvas, r);
        }
    }
    canvas.EndRecording();
    drawn_ = std::move(now);
    drawnCanvas_ = &canvas;
    // The layer's memory goes back once fades are over for a while.
    if (!layered && haveUnder_ && ++underUnused_ > 240) {
        // Reached on the 241st call in a row that did without the layer; each use sets the count
        // back to 0. With haveUnder_ false the next use draws it afresh.
        under_.Resize(1, 1);
        underHeld_.clear();
        haveUnder_ = false;
    }
    return damage;
}

void Engine::UpdateUnderLayer(const DrawList& list, const std::vector<std::pair<uint64_t, IRect>>& now,
                              size_t split) {
    const IRect screen{0, 0, screenW_, screenH_};
    // Resizing loses the layer's picture, so its remembered keys must not be used for matching.
    if (under_.Width() != screenW_ || under_.Height() != screenH_) {
        under_.Resize(screenW_, screenH_);
        haveUnder_ = false;
    }
    // The whole screen is the default damage, which always counts as too much: a layer without a
    // valid picture is drawn in full.
    std::vector<IRect> damage = {screen};
    // Compared with the layer's own keys, not the canvas's, since the layer may be many frames
    // behind. A split that moved since then shows up as new or gone items.
    if (haveUnder_) damage = Damage(underHeld_, now, split, screen, nullptr);
    under_.BeginRecording();
    if (TooMuch(damage, screen)) {
        under_.ClearRect(screen, Color::Black());
        list.Render(under_, 0, split);
    } else {
        for (const IRect& r : damage) {
            under_.ClearRect(r, Color::Black());
            list.RenderArea(under_, r, 0, split);
        }
    }
    under_.EndRecording();
    underHeld_.assign(now.begin(), now.begin() + long(split));
    haveUnder_ = true;
    underUnused_ = 0;
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Ref<Component>> list;
    CollectComponents(list);
    for (auto& r : list) {
        if (!r || !r->isActiveAndEnabled()) continue;
        r->OnApplicationPause(paused);
        // Tested again because the pause hook may have destroyed the component.
        if (r) r->OnApplicationFocus(!paused);
    }
    // Flushed after the hooks, so that preferences they set are included.
    if (paused) Prefs::FlushIfDirty();
}

// A name registered again replaces its builder in place.
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    scenes_.push_back({name, std::move(builder)});
}

void Engine::RegisterSteppedScene(const std::string& name, std::function<SceneSteps()> steps,
                                  std::function<SceneSteps()> spare) {
    // Captures a copy of `steps`, because the original is moved into steppedScenes_ below. Each
    // plain load asks it for a fresh list of steps.
    RegisterScene(name, [steps] {
        for (auto& step : steps()) step();
    });
    for (auto& s : steppedScenes_)
        if (s.name == name) {
            s.steps = std::move(steps);
            s.spare = std::move(spare);
            return;
        }
    steppedScenes_.push_back({name, std::move(steps), std::move(spare)});
}

void Engine::LoadScene(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
    if (it == scenes_.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // Only one scene can be in preparation; work done for a different one is thrown away.
    if (staging_.scene != name) DropStaging();
    const bool staged = staging_.holder.Get() != nullptr;
    // A load that overtakes its preparation finishes it here at once: the remaining steps but the
    // last, then the spare ones.
    if (staged) {
        while (StepStaging()) {
        }
        while (StepSpare()) {
        }
    }
    GameObject* holder = staging_.holder.Get();
    // Everything not kept alive goes with the old scene.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad && r.get() != holder) doomed.push_back(r.get());
    // Destroyed from a separate list, because each destroy removes an entry from roots_. The old
    // scene's hooks still see the old scene name and id.
    for (GameObject* g : doomed) DestroyImmediate(g);
    activeScene_ = name;
    ++sceneId_;
    if (!staged) {
        // Runs a copy, so that registering scenes from inside the builder cannot replace or move
        // the function being run.
        SceneBuilder b = it->second;
        b();
        return;
    }
    // The prepared roots become the scene's, in the order they were made, still asleep.
    std::function<void(GameObject*)> claim = [&](GameObject* g) {
        g->sceneId = sceneId_;
        for (auto& ch : g->children()) claim(ch.get());
    };
    // Taking the front child each time empties the holder and keeps the order. The objects were
    // made before the new id existed, so whole subtrees are stamped with it.
    while (holder && !holder->children().empty()) {
        GameObject* g = holder->children().front().get();
        g->SetParent(nullptr);
        claim(g);
    }
    // Copied out before DropStaging clears the steps. Staging is empty by the time it runs, so the
    // activation step may itself start another load.
    std::function<void()> activate = staging_.steps.empty() ? nullptr : staging_.steps.back();
    DropStaging();
    if (activate) activate();
}

// Never runs the last step, which LoadScene keeps for activation. With three steps the first call
// returns true, the second false, and further calls run nothing. While a step runs, stagingBusy_
// makes StagingParent give the holder.
bool Engine::StepStaging() {
    if (!staging_.holder || staging_.next + 1 >= staging_.steps.size()) return false;
    stagingBusy_ = true;
    staging_.steps[staging_.next++]();
    stagingBusy_ = false;
    return staging_.next + 1 < staging_.steps.size();
}

// Leaves stagingBusy_ unset, so StagingParent gives null and the holder does not receive what a
// spare step makes.
bool Engine::StepSpare() {
    if (!staging_.holder || staging_.nextSpare >= staging_.spare.size()) return false;
    staging_.spare[staging_.nextSpare++]();
    return staging_.nextSpare < staging_.spare.size();
}

// Prepared roots still under the holder are destroyed with it; LoadScene moves them out first.
void Engine::DropStaging() {
    if (GameObject* holder = staging_.holder.Get()) DestroyImmediate(holder);
    staging_ = {};
}

std::shared_ptr<Engine::AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    loads_.push_back(op);
    return op;
}

void Engine::StepLoads() {
    // Walks a copy, since activating a scene removes its request from loads_ and the scene's code
    // may queue new ones.
    auto loads = loads_;
    for (auto& op : loads) {
        if (op->progress < 0.9f) {
            auto stepped = std::find_if(steppedScenes_.begin(), steppedScenes_.end(),
                                        [&](auto& s) { return s.name == op->scene; });
            if (stepped == steppedScenes_.end()) {
                // A scene without steps only counts up, 0.3, 0.6, 0.9, and is built whole on the
                // pass that activates it.
                op->progress = std::min(0.9f, op->progress + 0.3f);
                continue;
            }
            if (staging_.scene != op->scene) {
                DropStaging();
                staging_.scene = op->scene;
                staging_.steps = stepped->steps();
                if (stepped->spare) staging_.spare = stepped->spare();
                GameObject* holder = GameObject::Create(op->scene + " (prepared)");
                // Made inactive before any step runs, so that what is put under it stays asleep.
                holder->SetActive(false);
                staging_.holder = holder;
                // The building starts on the next frame: this one may be the first one drawn.
                continue;
            }
            const bool more = StepStaging();
            const size_t n = staging_.steps.size();
            // Four steps give 0.3, 0.6 and then 0.9 with only the activation left. The cap at 0.89
            // matters for long lists, as reaching 0.9 early would end the preparation.
            op->progress = more && n > 1 ? std::min(0.89f, 0.9f * float(staging_.next) / float(n - 1)) : 0.9f;
            continue;
        }
        if (!op->allowSceneActivation) {
            if (staging_.scene == op->scene) StepSpare();
            continue;
        }
        loads_.erase(std::remove(loads_.begin(), loads_.end(), op), loads_.end());
        LoadScene(op->scene);
        op->progress = 1;
        op->isDone = true;
    }
}

// The list is taken out first: entries not yet due go back, and those that hooks add wait for the
// next pass. `all` ignores the due times.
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

// Without delay the object is marked at once, so FindByPathSuffix passes over it though it lives
// until the end of the frame. A delayed one stays unmarked: with delay 2 at time 10 it goes in the
// first frame at 12 or later. Asking twice is harmless, as the second entry finds the object gone.
void Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj); go && delay <= 0) go->destroyPending_ = true;
    if (auto* c = dynamic_cast<Component*>(obj); c && delay <= 0) c->destroyPending_ = true;
    Engine::Instance().destroys_.push_back({Ref<Object>(obj), Time::time + std::max(delay, 0.f)});
}

namespace {
// Parents before children. Sizes are read again on each round because a hook may add components or
// children. Components that never awoke get no OnDestroy.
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
    // Deactivation comes before the destroy hooks, and the object stays in the tree throughout, so
    // hooks can still reach its parent. `self` is tested after each batch in case a hook ended the
    // object.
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
    // Freed only once it is out of the tree, so its destructors never run while a list still holds
    // it.
    owned.reset();
}

void DestroyImmediate(Component* c) {
    if (!c || !c->IsAlive() || !c->go_ || c->destroying_) return;
    for (GameObject* g = c->go_; g; g = g->parent_)
        if (g->destroying_) return;
    c->destroying_ = true;
    GameObject* go = c->go_;
    // Routines end before the hooks run. enableCalled_ is cleared before OnDisable, so that a
    // nested call cannot send it twice.
    c->routines_.clear();
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awakeCalled()) c->OnDestroy();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Moved out before the erase, so the component dies on return, when the list is
            // already whole again.
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}
