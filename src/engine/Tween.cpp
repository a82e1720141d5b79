/*
 * Runs time-based animations: a tick per frame moves the registered tweens to a new local time,
 * turns that time into eased progress and hands it to a setter. The state sits in TweenCore,
 * shared between the Tween handles callers hold and one running list, which keeps a tween going
 * after its handle is dropped. Update calls Advance, which calls Goto; for a sequence, Goto passes
 * the time down to the items. Tweens put into a sequence leave the list, so a single clock drives
 * them. Callbacks may kill tweens, start others or destroy targets, hence the checks after them
 * and the copied lists.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace detail {
// Settings, progress and callbacks of one tween or sequence. Time is an absolute local position,
// so stepping a frame and jumping to the end go through the same Goto.
struct TweenCore {
    std::weak_ptr<Liveness> target;
    // Tells a tween that was given no target from one whose target has gone: the weak pointer is
    // expired in both.
    bool linked = false;
    float duration = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false, completed = false, killed = false, inSequence = false;
    bool killing = false;  // Kill is running: a callback asking again is already answered
    float elapsed = 0;
    std::function<void()> onStart;     // captures start values
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete, onUpdate;

    // Sequences
    bool isSequence = false;
    // Holds either a tween or a callback, starting `at` seconds into a pass. `fired` limits the
    // callback to one call per pass.
    struct Item {
        float at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    // Kept in the order they were added, not sorted by time; callbacks due in the same step run in
    // that order.
    std::vector<Item> items;
    float lastAppendAt = 0;
    float lastTime = -1;

    bool TargetDead() const { return linked && (target.expired() || !target.lock()->alive); }
    // A callback may kill the tween or destroy its target; nothing of it runs after that.
    bool Stopped() const { return killed || TargetDead(); }
    // Length of one pass. A sequence ends with its latest item: one at 0 lasting 1 and one at 0.5
    // lasting 2 give 2.5.
    float LoopDuration() const {
        if (!isSequence) return duration;
        float d = 0;
        for (auto& it : items) d = std::max(d, it.at + (it.tween ? it.tween->TotalDuration() : 0.f));
        return d;
    }
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
    float TotalDuration() const { return delay + (loops < 0 ? INFINITY : LoopDuration() * loops); }

    void ApplyAt(float loopTime, int loopIndex) {
        if (isSequence) {
            GotoSequence(loopTime);
            return;
        }
        float d = duration;
        // A zero duration counts as complete, which also avoids a division by zero.
        float t = d <= 0 ? 1.f : std::clamp(loopTime / d, 0.f, 1.f);
        // Odd passes run backwards, mirrored before easing: 0.5 s into loop 1 of a 2 s tween turns
        // 0.25 into 0.75.
        if (loopType == LoopType::Yoyo && (loopIndex % 2 == 1)) t = 1 - t;
        if (apply) apply(EaseValue(ease, t));
    }

    // Brings the items up to time `t` of the current pass. A large step may pass several items at
    // once; each is still visited, so a skipped-over tween lands on its end value and a
    // skipped-over callback still fires.
    void GotoSequence(float t) {
        for (auto& it : items) {
            if (it.callback) {
                if (!it.fired && t >= it.at) {
                    it.fired = true;
                    auto cb = it.callback;
                    cb();
                    if (Stopped()) return;
                }
                continue;
            }
            if (!it.tween || t < it.at) continue;
            // The item gets time relative to its own start and handles its own delay and loops;
            // once completed it ignores further calls.
            it.tween->Goto(t - it.at);
            if (Stopped()) return;
        }
    }

    // Moves to local time `t` (delay included); fires start and completion once.
    void Goto(float t) {
        if (killed || completed) return;
        if (TargetDead()) {
            killed = true;
            return;
        }
        // Stored before the delay check, so that waiting time adds up from frame to frame.
        elapsed = t;
        if (t < delay) return;
        if (!started) {
            // Set before the call and kept for good, so the start values are captured once, after
            // the delay has passed.
            started = true;
            if (onStart) onStart();
        }
        float local = t - delay;
        float ld = LoopDuration();
        // With delay 1, duration 2 and 3 loops, t = 4.5 gives local 3.5: loop 1, 1.5 s into it.
        // From local 6 on the tween is finished. A zero length with finite loops finishes at once,
        // which is how DelayedCall fires.
        bool finished = loops >= 0 && local >= ld * loops;
        if (finished) {
            int last = std::max(loops - 1, 0);
            // Replay from the start only when the last pass has not begun yet.
            if (isSequence && last != currentLoop) {
                ResetSequenceForLoop();
                currentLoop = last;
            }
            // Uses the exact pass length rather than the overshot time, so the end value does not
            // depend on the frame rate.
            ApplyAt(ld, last);
        } else if (ld > 0) {
            int loop = int(local / ld);
            float within = local - loop * ld;
            if (isSequence && loop != currentLoop) {
                // Finish the previous pass, then replay from the start.
                GotoSequence(ld);
                if (Stopped()) return;
                ResetSequenceForLoop();
                currentLoop = loop;
            }
            ApplyAt(within, loop);
        }
        if (Stopped()) return;
        if (onUpdate) onUpdate();
        if (Stopped()) return;
        if (finished && !completed) {
            // Set before the callback, so a Kill from inside it does nothing and IsActive is
            // already false.
            completed = true;
            if (onComplete) {
                // The copy stays alive while it runs, even if the callback gives this tween a new
                // OnComplete.
                auto cb = onComplete;
                cb();
            }
        }
    }
    // The pass the sequence's items are in now; Goto compares it with the loop it computes to know
    // when to rewind them.
    int currentLoop = 0;
    void ResetSequenceForLoop() {
        for (auto& it : items) {
            it.fired = false;
            if (it.tween) it.tween->ResetForReplay();
        }
    }
    // Rewinds a tween inside a looping sequence. `started` stays set, so a replay begins from the
    // value captured the first time: a move from 0 to 10 starts at 0 again, not at 10.
    void ResetForReplay() {
        completed = false;
        currentLoop = 0;
        if (isSequence) ResetSequenceForLoop();
    }
    void Advance() {
        if (killed || completed) return;
        float dt = unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        Goto(elapsed + dt);
    }
};
}  // namespace detail

using detail::TweenCore;

namespace {
// Top-level tweens and sequences that Update drives. A function-local static exists from its first
// use, whatever order other globals are initialised in.
std::vector<std::shared_ptr<TweenCore>>& Running() {
    static std::vector<std::shared_ptr<TweenCore>> list;
    return list;
}
// Creates a core and registers it, so it runs from the next Update without a further call.
// Negative durations become 0; without a target the tween is unlinked and its target cannot count
// as dead.
std::shared_ptr<TweenCore> NewCore(const Object* target, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->duration = std::max(duration, 0.f);
    if (target) {
        c->target = target->Life();
        c->linked = true;
    }
    Running().push_back(c);
    return c;
}
void Detach(const std::shared_ptr<TweenCore>& c) {
    // Needed besides the erase: Update walks a copy of the list, and this flag makes it skip a
    // tween that a callback has just moved into a sequence.
    c->inSequence = true;
    auto& r = Running();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

// Maps progress to eased progress. The ends are exactly 0 and 1, but the back and elastic curves
// leave that range in between: OutBack at 0.5 gives about 1.088, so setters must accept values
// past the end.
float EaseValue(Ease e, float t) {
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * Mathf::Pi / 3,
                    c5 = 2 * Mathf::Pi / 4.5f;
    // Four parabolas joined where they reach 1. The comma first shifts x to the arc's centre, then
    // yields the height: 0.5 becomes about -0.045 and gives 0.765625.
    auto bounceOut = [](float x) {
        const float n1 = 7.5625f, d1 = 2.75f;
        if (x < 1 / d1) return n1 * x * x;
        if (x < 2 / d1) return x -= 1.5f / d1, n1 * x * x + 0.75f;
        if (x < 2.5 / d1) return x -= 2.25f / d1, n1 * x * x + 0.9375f;
        return x -= 2.625f / d1, n1 * x * x + 0.984375f;
    };
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::Pi / 2);
        case Ease::InOutSine:
            return -(std::cos(Mathf::Pi * t) - 1) / 2;
        case Ease::OutBounce:
            return bounceOut(t);
    }
    return t;
}

Tween& Tween::SetEase(Ease e) {
    if (c_) c_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (c_) c_->delay = std::max(s, 0.f);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (c_) {
        // Zero loops would have no pass to play, so it means one; a negative count repeats without
        // end.
        c_->loops = loops == 0 ? 1 : loops;
        c_->loopType = type;
    }
    return *this;
}
// For a sequence this picks the clock of its items too, since they are moved by Goto and do not
// read the frame time themselves.
Tween& Tween::SetUpdate(bool unscaled) {
    if (c_) c_->unscaled = unscaled;
    return *this;
}
// Replaces an earlier link; a null target leaves the present one as it is.
Tween& Tween::SetLink(const Object* target) {
    if (c_ && target) {
        c_->target = target->Life();
        c_->linked = true;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (c_) c_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (c_) c_->onUpdate = std::move(fn);
    return *this;
}
// With `complete` the tween first jumps to its end through Goto, callbacks included. `killed` must
// be set after that, because Goto returns at once on a killed tween. The list entry is left for
// Update to remove.
void Tween::Kill(bool complete) {
    if (!c_ || c_->killed || c_->completed || c_->killing) return;
    c_->killing = true;
    if (complete && !c_->TargetDead()) {
        c_->Goto(c_->loops < 0 ? c_->delay + c_->LoopDuration() : c_->TotalDuration());
    }
    c_->killed = true;
}
bool Tween::IsActive() const {
    return c_ && !c_->killed && !c_->completed && !c_->TargetDead();
}
float Tween::Duration() const {
    return c_ ? c_->LoopDuration() : 0;
}

// Registered at once like other tweens. With no items its length is 0 and the next Update would
// complete it, so fill it before then.
Sequence::Sequence() {
    c_ = NewCore(nullptr, 0);
    c_->isSequence = true;
    c_->ease = Ease::Linear;
}
// Takes the tween off the running list; otherwise both Update and the sequence would move it.
Sequence& Sequence::Insert(float at, Tween t) {
    if (!t.core()) return *this;
    Detach(t.core());
    c_->items.push_back({at, t.core(), nullptr});
    return *this;
}
// Starts at the end of the whole sequence so far, not of the last appended item. A 1 s tween
// appended, a 0.5 s one joined, a 0.5 s interval and another append start at 0, 0, 1 and 1.5.
Sequence& Sequence::Append(Tween t) {
    float at = c_->LoopDuration();
    c_->lastAppendAt = at;
    return Insert(at, std::move(t));
}
Sequence& Sequence::Join(Tween t) {
    return Insert(c_->lastAppendAt, std::move(t));
}
Sequence& Sequence::AppendInterval(float s) {
    // An empty tween holds the place so later appends start after the gap.
    auto gap = std::make_shared<TweenCore>();
    gap->duration = std::max(s, 0.f);
    gap->inSequence = true;
    float at = c_->LoopDuration();
    c_->lastAppendAt = at;
    c_->items.push_back({at, gap, nullptr});
    return *this;
}
// Leaves lastAppendAt alone, so a Join after a callback still starts with the last appended tween
// or gap.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    c_->items.push_back({c_->LoopDuration(), nullptr, std::move(fn)});
    return *this;
}
// A time past the present end lengthens the sequence, as LoopDuration counts callbacks as items of
// no length.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    c_->items.push_back({at, nullptr, std::move(fn)});
    return *this;
}

namespace Tweens {
template <typename V>
static Tween Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V end, float d,
                  V (*lerp)(V, V, float)) {
    auto c = NewCore(target, d);
    // Shared by both lambdas: onStart fills it when the delay is over and apply reads it from then
    // on.
    auto start = std::make_shared<V>();
    c->onStart = [start, get] { *start = get(); };
    c->apply = [start, set, end, lerp](float t) { set(lerp(*start, end, t)); };
    return Tween(c);
}
static float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
static Vec2 LerpV2(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
static Vec3 LerpV3(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
static Color LerpC(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
         float d) {
    return Make<float>(target, std::move(get), std::move(set), end, d, &LerpF);
}
Tween ToVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float d) {
    return Make<Vec2>(target, std::move(get), std::move(set), end, d, &LerpV2);
}
Tween ToVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float d) {
    return Make<Vec3>(target, std::move(get), std::move(set), end, d, &LerpV3);
}
Tween ToColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float d) {
    return Make<Color>(target, std::move(get), std::move(set), end, d, &LerpC);
}
// Nothing ends this early unless it is killed or given a link, so whatever `onValue` captures must
// live as long.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    auto c = NewCore(nullptr, duration);
    c->ease = Ease::Linear;
    c->apply = [from, to, onValue](float t) { onValue(from + (to - from) * t); };
    return Tween(c);
}
// Has no length, so it completes in the first Update whose elapsed time reaches the delay; even a
// delay of 0 does not call `fn` from here.
Tween DelayedCall(float delay, std::function<void()> fn) {
    auto c = NewCore(nullptr, 0);
    c->delay = std::max(delay, 0.f);
    c->onComplete = std::move(fn);
    return Tween(c);
}

void Update() {
    // The copy also keeps the cores alive while they run; tweens added meanwhile get their first
    // step in the next frame.
    auto list = Running();  // callbacks may start new tweens
    for (auto& c : list) {
        if (c->inSequence) continue;
        c->Advance();
    }
    auto& r = Running();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const std::shared_ptr<TweenCore>& c) {
                               return c->killed || c->completed || c->TargetDead() || c->inSequence;
                           }),
            r.end());
}

// Matches entries of the running list, so a tween inside a sequence is not found by its own
// target. Returns how many it killed.
int Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto life = target->Life();
    int n = 0;
    // Completing a tween runs callbacks that may change the list, hence the copy.
    auto list = Running();
    for (auto& c : list) {
        if (c->linked && c->target.lock() == life && !c->killed && !c->completed) {
            Tween(c).Kill(complete);
            ++n;
        }
    }
    return n;
}
void KillAll() {
    Running().clear();
}

double SecondsUntilDue() {
    double soonest = INFINITY;
    for (const auto& c : Running()) {
        if (c->inSequence || c->killed || c->completed) continue;
        // Asks for a frame so that Update can drop the tween.
        if (c->TargetDead()) return 0;
        double rate = c->unscaled ? 1.0 : double(Time::timeScale);
        if (rate <= 0) continue;
        if (c->elapsed >= c->delay) return 0;
        // The delay runs in the tween's own time: 2 s left at a time scale of 0.5 take 4 real
        // seconds.
        soonest = std::min(soonest, (c->delay - c->elapsed) / rate);
    }
    return soonest;
}
// Tweens still in their delay count; a sequence counts as one, whatever it holds.
int ActiveCount() {
    int n = 0;
    for (auto& c : Running())
        if (!c->killed && !c->completed && !c->TargetDead()) ++n;
    return n;
}
}  // namespace Tweens

Tween DOScale(RectTransform& t, Vec3 end, float d) {
    // The raw pointer is used by lambdas that Goto calls after checking that the linked object is
    // alive.
    RectTransform* p = &t;
    return Tweens::ToVec3(
        t.gameObject(), [p] { return p->localScale; }, [p](Vec3 v) { p->localScale = v; }, end, d);
}
Tween DOScale(RectTransform& t, float end, float d) {
    return DOScale(t, Vec3{end, end, end}, d);
}
Tween DOAnchorPos(RectTransform& t, Vec2 end, float d) {
    RectTransform* p = &t;
    return Tweens::ToVec2(
        t.gameObject(), [p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, end,
        d);
}
// Interpolates the plain number and does not look for the shorter way round: from 350 to 10 it
// passes 180.
Tween DOLocalRotate(RectTransform& t, float deg, float d) {
    RectTransform* p = &t;
    return Tweens::To(
        t.gameObject(), [p] { return p->localRotation; }, [p](float v) { p->localRotation = v; }, deg, d);
}
Tween DOWorldMove(RectTransform& t, Vec2 worldEnd, float d) {
    RectTransform* p = &t;
    return Tweens::ToVec2(
        t.gameObject(), [p] { return p->WorldPosition(); }, [p](Vec2 v) { p->SetWorldPosition(v); }, worldEnd,
        d);
}
// Offsets the position from where it was at the start, so other changes to it meanwhile are
// overwritten. `vibrato` counts full sideways swings: with 10 and strength 10, k = 0.025 is a
// quarter swing and gives 9.75. The vertical part has half the strength and another frequency, so
// the path does not repeat one line.
Tween DOShakePosition(RectTransform& t, float d, float strength, int vibrato) {
    RectTransform* p = &t;
    auto base = std::make_shared<Vec2>();
    auto c = NewCore(t.gameObject(), d);
    c->ease = Ease::Linear;
    c->onStart = [p, base] { *base = p->anchoredPosition; };
    c->apply = [p, base, strength, vibrato](float k) {
        float decay = 1 - k;
        float ph = k * vibrato * 2 * Mathf::Pi;
        p->anchoredPosition =
            *base + Vec2{std::sin(ph) * strength * decay, std::cos(ph * 1.3f) * strength * decay * 0.5f};
        // An ease that overshoots would make the decay negative; from 1 on the base is written
        // instead.
        if (k >= 1) p->anchoredPosition = *base;
    };
    return Tween(c);
}
// Here `vibrato` counts half swings, alternately outwards and inwards: with 6, k = 1/12 is the
// first peak and adds about 0.917 of `punch`.
Tween DOPunchScale(RectTransform& t, Vec3 punch, float d, int vibrato) {
    RectTransform* p = &t;
    auto base = std::make_shared<Vec3>();
    auto c = NewCore(t.gameObject(), d);
    c->ease = Ease::Linear;
    c->onStart = [p, base] { *base = p->localScale; };
    c->apply = [p, base, punch, vibrato](float k) {
        float s = std::sin(k * vibrato * Mathf::Pi) * (1 - k);
        p->localScale = *base + punch * s;
        if (k >= 1) p->localScale = *base;
    };
    return Tween(c);
}
