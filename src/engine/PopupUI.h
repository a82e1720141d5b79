// Base of every panel that opens and closes over the screen: a content object switched on and off,
// and a short flash zoom of the frame (on real time, so it plays while the game is paused). The
// shown panels are kept in the order they opened, so Escape / Back reaches the top one.
#pragma once
#include <functional>
#include <vector>

#include "engine/Button.h"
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
    // The control the keys' focus starts on when the panel comes to the top (else the first in
    // reading order).
    Ref<GameObject> firstSelected;

    bool IsShown() const { return isShown; }

    void Awake() override;
    void Start() override {}
    virtual void Show(Action onCompleted = nullptr, bool useAnimation = true);
    virtual void Hide(Action onCompleted = nullptr, bool useAnimation = false);
    // Escape / Back while this is the top panel; false when the panel keeps the key (it must be
    // answered with one of its buttons). By default the panel closes.
    virtual bool OnBack();
    // A key the panel reads itself before the focus moves (a scrolling text takes the arrows up
    // and down); false leaves it to the focus.
    virtual bool OnKey(KeyCode key, bool repeat) { return false; }
    // A panel over the board that leaves the board's keys to the board (the booster blocker,
    // whose targets are raised above it).
    virtual bool PassesBoardKeys() const { return false; }
    // Whether the keys' focus comes back where it was when the panel shows again after being
    // hidden (the main menu, back from a game); other panels start again on their first choice.
    virtual bool RemembersFocus() const { return false; }

    // The panel opened last that is still shown and on screen, if any.
    static PopupUI* Top();
    // Every panel shown and on screen, the one opened last first.
    static std::vector<PopupUI*> ShownPanels();
    void OnDestroy() override;

  protected:
    bool isShown = false;
    // Presses a button of the panel as a click would; false when it is absent or not usable.
    static bool Press(const Ref<Button>& button);
    // Where the keys' focus starts unless the designer chose otherwise.
    void DefaultFocus(const Ref<Button>& button) {
        if (!firstSelected && button) firstSelected = button->gameObject();
    }

  private:
    // Scale up and back on real time, then `onEnd`.
    void FlashZoom(Action onEnd);
    void FadeInDimmer();
    void SetOpen(bool open);
    float dimmerAlpha_ = -1;
};
