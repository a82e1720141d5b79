// Base of every panel that opens and closes over the screen: a content object switched on and off,
// and a short flash zoom of the frame (on real time, so it plays while the game is paused).
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"

class PopupUI : public Component {
  public:
    using Action = std::function<void()>;

    Ref<GameObject> content;
    Ref<GameObject> frame;
    float flashZoomTime = 0.05f;
    float deltaScale = 0.1f;
    Vec2 showPosition{0, 0};
    Rect frameRect;
    // Optional veil behind the frame; it fades in when the panel opens with animation.
    Ref<Graphic> dimmer;

    bool IsShown() const { return isShown; }

    void Awake() override;
    void Start() override {}
    virtual void Show(Action onCompleted = nullptr, bool useAnimation = true);
    virtual void Hide(Action onCompleted = nullptr, bool useAnimation = false);

  protected:
    bool isShown = false;

  private:
    // Scale up and back on real time, then `onEnd`.
    void FlashZoom(Action onEnd);
    void FadeInDimmer();
    float dimmerAlpha_ = -1;
};
