// The full-screen fader that covers every scene or board change and swallows input while covered.
#pragma once
#include <functional>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Image.h"

// Gives the program one shared screen cover, reached through static accessors. Each fade takes a
// duration and an optional callback; the overloads that take just a callback use 0.2 seconds. The
// fades themselves are declared as coroutines that receive the duration and the callback.
class ScreenBlocker : public Component {
    COMPONENT(ScreenBlocker)
  public:
    Ref<Image> imageBlocker;
    Ref<Canvas> canvas;

    static ScreenBlocker* Instance() { return instance_.Get(); }
    static bool IsBlocked() { return isBlocked_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FadeIn(float time, std::function<void()> callback = nullptr);
    void FadeIn(std::function<void()> callback) { FadeIn(0.2f, std::move(callback)); }
    void FadeOut(float time, std::function<void()> callback = nullptr);
    void FadeOut(std::function<void()> callback) { FadeOut(0.2f, std::move(callback)); }

  private:
    Routine FadeInRoutine(float time, std::function<void()> callback);
    Routine FadeOutRoutine(float time, std::function<void()> callback);
    void TakeImageFallback();
    static inline Ref<ScreenBlocker> instance_;
    // Static like instance_, so IsBlocked() can be asked without holding a blocker.
    static inline bool isBlocked_ = false;
};
