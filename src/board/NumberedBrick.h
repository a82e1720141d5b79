// A block that shows a number, takes its colours from the game's theme and plays the board
// animations (move, path, land, merge, blink, destroy, swap) through its animator's triggers.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "board/Block.h"
#include "engine/Animator.h"
#include "engine/RectMask.h"
#include "engine/Text.h"

class ThemeSO;

class NumberedBrick : public Block {
    COMPONENT(NumberedBrick)
  public:
    using Callback = std::function<void()>;

    Ref<Text> label;
    Ref<Text> coordinateText;
    float moveDuration = 0.1f;
    std::optional<Sprite> highlightSprite;

    NumberedBrick() = default;
    // A copy is a fresh brick: never destroyed, with the template's number and colour index.
    NumberedBrick(const NumberedBrick& o);

    // From the moment the object is being destroyed, number and colour index stay as they are.
    bool IsDestroyed() const;
    int64_t Number() const { return number; }
    void SetNumber(int64_t value);
    int32_t ColorIndex() const { return colorIndex; }
    void SetColorIndex(int32_t value);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    using Block::Highlight;
    // Also swaps the picture for `highlightSprite` while active (when asked and one is set).
    void Highlight(bool active, Color color, bool changeSprite);
    virtual void UpdateColors(const ThemeSO* themeSO);

    void DoLocalMove(Vec2 position, float time, Callback onComplete);
    void DoLocalMove(Vec2 position, Callback onComplete);
    void DoLocalPath(std::vector<Vec2> path, Callback onComplete);
    void DoLandingAnimation(Callback onComplete);
    void DoMergingAnimation(Callback onComplete);
    void DoMergingAnimation(float delayTime, Callback onComplete);
    void DoBlinkingAnimation();
    void DoStopBlinking();
    void DoDestroyAnimation(Callback onComplete);
    void DoQuickDestroy(Callback onComplete);
    void DoSwap(Vec2 position, Callback onComplete);
    void DisableNumber();

    // The animator's state ("Default" when there is no animator).
    std::string CurrentState();

  private:
    Animator* GetAnimator();
    void SetTrigger(const char* trigger);
    void DestroyAfter(float delay, Callback onComplete);
    void RestoreClipping();
    Routine MoveRoutine(Vec2 position, float time, Callback onComplete);

    int32_t colorIndex = 0;
    bool isDestroyed = false;
    Ref<Animator> animator;
    int64_t number = 0;
    Ref<RectMask> unclippedMask;  // the board mask switched off while swapping
};
