/*
 * Keeps a brick's number and colours and plays its animations. Moves run as coroutines on the
 * brick, while landing, merging, destroying and swapping time their completion with
 * Helper::DelayedCall, so a callback follows the given delay and not the animator's progress. A
 * swap also switches off a clipping mask above the brick, which stays remembered until the swap
 * ends or the brick is disabled or destroyed.
 */
#include "board/NumberedBrick.h"

#include "board/Helper.h"
#include "board/ThemeSO.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

// The remembered clipping mask is left out on purpose of ownership: a copy made during a swap must
// not switch on a mask that it did not switch off.
NumberedBrick::NumberedBrick(const NumberedBrick& o)
    : Block(o),
      label(o.label),
      coordinateText(o.coordinateText),
      moveDuration(o.moveDuration),
      highlightSprite(o.highlightSprite),
      colorIndex(o.colorIndex),
      animator(o.animator),
      number(o.number) {}

bool NumberedBrick::IsDestroyed() const {
    // Covers the whole teardown: OnDestroy has run, the object is gone, or its destruction is
    // requested but still pending.
    return isDestroyed || !gameObject() || gameObject()->IsDestroyPending();
}

void NumberedBrick::SetNumber(int64_t value) {
    if (IsDestroyed()) return;
    number = value;
    const std::string text = Helper::FormatNumber(number);
    if (label) label->text = text;
    gameObject()->name = "Block " + text;
}

void NumberedBrick::SetColorIndex(int32_t value) {
    if (IsDestroyed()) return;
    colorIndex = value;
}

void NumberedBrick::Awake() {
    Block::Awake();
    GetAnimator();
}

void NumberedBrick::OnDisable() {
    // Disabling the brick in mid-swap cancels the delayed call that would restore the mask, so it
    // has to happen here or the board would stay unclipped.
    RestoreClipping();
}

void NumberedBrick::OnDestroy() {
    isDestroyed = true;
    RestoreClipping();
}

Animator* NumberedBrick::GetAnimator() {
    if (!animator) animator = GetComponent<Animator>();
    return animator.Get();
}

std::string NumberedBrick::CurrentState() {
    Animator* a = GetAnimator();
    return a ? a->CurrentState() : "Default";
}

void NumberedBrick::SetTrigger(const char* trigger) {
    if (Animator* a = GetAnimator()) a->SetTrigger(trigger);
}

void NumberedBrick::Highlight(bool active, Color color, bool changeSprite) {
    Image* img = Picture();
    if (!img) return;
    if (!active) {
        originalSprite.ApplyTo(*img);
        img->color = originalColor;
        return;
    }
    if (changeSprite && highlightSprite) highlightSprite->ApplyTo(*img);
    img->color = color;
}

namespace {
// A negative remainder falls to the first colour.
size_t ThemeIndex(int32_t colorIndex, size_t count) {
    // Indices past the end repeat the list: with 5 colours, 7 gives 2, while -3 keeps the
    // remainder -3 and is clamped to 0. The count must not be zero, which UpdateColors checks
    // before each call.
    int64_t i = int64_t(colorIndex) % int64_t(count);
    return size_t(std::clamp<int64_t>(i, 0, int64_t(count) - 1));
}
}  // namespace

void NumberedBrick::UpdateColors(const ThemeSO* theme) {
    if (!theme || theme->blockColors.empty()) return;
    if (Image* img = Picture()) {
        img->color = theme->blockColors[ThemeIndex(colorIndex, theme->blockColors.size())];
        // The theme colour becomes the one that Highlight returns to when it is switched off.
        originalColor = img->color;
    }
    if (theme->numberColors.empty() || !label) return;
    label->color = theme->numberColors[ThemeIndex(colorIndex, theme->numberColors.size())];
}

// Starts at t = 0, so the first frame of a timed move shows the start and a zero-length move
// ends before the call returns.
Routine NumberedBrick::MoveRoutine(Vec2 position, float time, Callback onComplete) {
    RectTransform& rect = transform();
    const Vec2 start = rect.anchoredPosition;
    float t = 0;
    while (t < time) {
        rect.anchoredPosition = start + (position - start) * Mathf::Clamp01(t / time);
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    rect.anchoredPosition = position;
    if (onComplete) onComplete();
}

void NumberedBrick::DoLocalMove(Vec2 position, float time, Callback onComplete) {
    StartCoroutine(MoveRoutine(position, time, std::move(onComplete)));
}

void NumberedBrick::DoLocalMove(Vec2 position, Callback onComplete) {
    DoLocalMove(position, moveDuration, std::move(onComplete));
}

// Moves to the first point and hands the remaining ones to that move's completion, which calls
// this method again until the path is empty. Each leg takes moveDuration, so three points at 0.1 s
// take about 0.3 s. An empty path completes at once.
void NumberedBrick::DoLocalPath(std::vector<Vec2> path, Callback onComplete) {
    if (path.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const Vec2 next = path.front();
    path.erase(path.begin());
    Ref<NumberedBrick> self(this);
    DoLocalMove(next, [self, rest = std::move(path), onComplete = std::move(onComplete)]() mutable {
        // The handle is checked because the brick may be gone by the time a leg completes.
        if (self) self->DoLocalPath(std::move(rest), std::move(onComplete));
    });
}

void NumberedBrick::DoLandingAnimation(Callback onComplete) {
    SetTrigger("Land");
    Helper::DelayedCall(this, 0, std::move(onComplete));
}

void NumberedBrick::DoMergingAnimation(Callback onComplete) {
    DoMergingAnimation(0.15f, std::move(onComplete));
}

void NumberedBrick::DoMergingAnimation(float delayTime, Callback onComplete) {
    SetTrigger("Merge");
    Helper::DelayedCall(this, delayTime, std::move(onComplete));
}

void NumberedBrick::DoBlinkingAnimation() {
    // Blinking starts only from the resting state, so it neither restarts itself nor cuts into
    // another animation.
    if (CurrentState() == "Default") SetTrigger("Blink");
}

void NumberedBrick::DoStopBlinking() {
    // Any state other than the resting one is ended here, not just blinking.
    if (CurrentState() != "Default") SetTrigger("Default");
}

// The completion runs while the brick is still there; the brick goes right after it.
void NumberedBrick::DestroyAfter(float delay, Callback onComplete) {
    Ref<NumberedBrick> self(this);
    Helper::DelayedCall(this, delay, [self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        // Checked again after the callback, which may itself have destroyed the brick.
        if (self) ::Destroy(self->gameObject());
    });
}

void NumberedBrick::DoDestroyAnimation(Callback onComplete) {
    SetTrigger("Destroy");
    DestroyAfter(0.25f, std::move(onComplete));
}

void NumberedBrick::DoQuickDestroy(Callback onComplete) {
    DestroyAfter(0.05f, std::move(onComplete));
}

void NumberedBrick::DoSwap(Vec2 position, Callback onComplete) {
    // The brick travels over the board's edge, so the board stops clipping until it lands.
    if (RectMask* mask =
            gameObject()->parent() ? gameObject()->parent()->GetComponentInParent<RectMask>() : nullptr) {
        mask->SetEnabled(false);
        unclippedMask = mask;
    }
    DoStopBlinking();
    // Last among its siblings, the brick is drawn over the others while it travels.
    gameObject()->SetAsLastSibling();
    DoLocalMove(position, 1.f, nullptr);
    SetTrigger("Swap");
    Ref<NumberedBrick> self(this);
    // The move takes 1 s and this call comes at 1.3 s, so clipping returns and the callback runs
    // about 0.3 s after the brick has arrived.
    Helper::DelayedCall(this, 1.3f, [self, onComplete = std::move(onComplete)] {
        if (self) self->RestoreClipping();
        if (onComplete) onComplete();
    });
}

void NumberedBrick::RestoreClipping() {
    if (RectMask* mask = unclippedMask.Get()) mask->SetEnabled(true);
    // Forgetting the mask makes repeated calls harmless: OnDisable, OnDestroy and the end of a
    // swap may each come here, and only the first finds a mask to enable.
    unclippedMask.Reset();
}

void NumberedBrick::DisableNumber() {
    if (label) label->gameObject()->SetActive(false);
}
