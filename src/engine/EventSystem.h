// Pointer and key input: raycasts the top-most target under the pointer and delivers down, up,
// click, begin-drag, drag and end-drag to the nearest handler on it or its parents. One pointer
// (mouse or first touch).
#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Platform.h"

struct PointerEventData {
    Vec2 position;                          // screen pixels, origin bottom-left
    Vec2 pressPosition;                     // where the press started
    Vec2 delta;                             // movement since the last event
    Ref<GameObject> pointerPress;           // object that received the down
    Ref<GameObject> pointerDrag;            // object receiving drags
    Ref<GameObject> pointerCurrentRaycast;  // object under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

// A mouse wheel or a touchpad's scroll over the object: notches, positive away from the player.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(float notches) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace EventSystem {
constexpr float kDragThreshold = 10;  // screen pixels
// Feeds one pointer or key event (positions in window pixels, origin top-left).
void Handle(const PlatformEvent& e);
// The object whose graphic is top-most under a window pixel.
GameObject* RaycastAt(Vec2 windowPixel);
void Reset();
Vec2 PointerPosition();  // screen pixels, origin bottom-left
// When false, pointer input is ignored (e.g. while a script is not running the window).
extern bool enabled;
}  // namespace EventSystem

// Polled keys and pointer state of the current frame.
namespace Input {
bool GetKeyDown(KeyCode k);  // went down this frame
bool GetMouseButtonDown();
// Raised on every key press.
Event<KeyCode>& OnKeyDown();
// Raised while a held key repeats; not a press, so GetKeyDown and OnKeyDown do not see it.
Event<KeyCode>& OnKeyRepeat();
void BeginFrame();  // clears the per-frame flags
void Reset();
}  // namespace Input
