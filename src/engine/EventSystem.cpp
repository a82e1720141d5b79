/*
 * Turns platform events into handler calls on scene objects and into polled key and button state.
 * A press raycasts once and records in g_ptr which object owns the press and which owns the drag;
 * later moves go to those records, whatever is under the pointer by then. Owners are kept as Ref
 * and read again before use, because a handler may destroy objects. Pressed keys and the mouse
 * flag gather until Input::BeginFrame clears them, so it must run before the frame's events are
 * handled.
 */
#include "engine/EventSystem.h"

#include <set>

#include "engine/DrawList.h"
#include "engine/Engine.h"

namespace {
struct PointerState {
    bool down = false;
    PointerEventData data;
    Vec2 last;
};
PointerState g_ptr;
std::set<KeyCode> g_keysDown;
bool g_mouseDown = false;

// Walks from go to the root and returns the first live, enabled component that implements H. A
// disabled one does not block the search. owner is written only on success, so callers preset it
// to null.
template <typename H>
H* FindHandler(GameObject* go, GameObject** owner = nullptr) {
    for (GameObject* g = go; g; g = g->parent()) {
        for (auto& c : g->components()) {
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = g;
                return h;
            }
        }
    }
    return nullptr;
}

// Looks the handler up again at call time, so one disabled since the press is passed over and a
// parent may get the call.
template <typename H, typename F>
void Execute(GameObject* go, F&& call) {
    if (!go) return;
    if (H* h = FindHandler<H>(go)) call(*h);
}

void PointerDown(Vec2 px) {
    Engine& e = Engine::Instance();
    Vec2 screen = e.PixelToScreen(px);
    auto& d = g_ptr.data;
    d = PointerEventData{};
    d.position = d.pressPosition = screen;
    d.eligibleForClick = true;
    g_ptr.down = true;
    g_ptr.last = screen;
    GameObject* hit = EventSystem::RaycastAt(px);
    d.pointerCurrentRaycast = hit;
    // Over empty space both owners stay null, so the moves and the release of this press reach no
    // handler.
    if (!hit) return;
    GameObject* pressOwner = nullptr;
    IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &pressOwner);
    // The press goes to the down handler, or failing one to the click handler.
    if (!down) FindHandler<IPointerClickHandler>(hit, &pressOwner);
    d.pointerPress = pressOwner;
    GameObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(hit, &dragOwner);
    d.pointerDrag = dragOwner;
    // Called last, so the handler sees both owners filled in.
    if (down) down->OnPointerDown(d);
}

void PointerMove(Vec2 px) {
    Engine& e = Engine::Instance();
    auto& d = g_ptr.data;
    Vec2 screen = e.PixelToScreen(px);
    if (!g_ptr.down) {
        g_ptr.last = screen;
        return;
    }
    d.delta = screen - g_ptr.last;
    d.position = screen;
    g_ptr.last = screen;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not the last move: a press at (100,100) moved to (106,108) is
    // exactly 10 away and starts the drag.
    if (!d.dragging && Vec2::Distance(screen, d.pressPosition) >= EventSystem::kDragThreshold) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken by another object ends the press.
        GameObject* press = d.pointerPress.Get();
        // If one object owns both, the press is kept and a release over it can still click.
        if (press && press != d.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // Tested again because OnBeginDrag may have destroyed the target. The move that starts a drag
    // also delivers its first OnDrag.
    if (d.dragging && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void PointerUp(Vec2 px) {
    if (!g_ptr.down) return;
    Engine& e = Engine::Instance();
    auto& d = g_ptr.data;
    Vec2 screen = e.PixelToScreen(px);
    d.delta = screen - g_ptr.last;
    d.position = screen;
    g_ptr.down = false;
    // The up handler may destroy the object under the pointer.
    Ref<GameObject> hit = EventSystem::RaycastAt(px);
    d.pointerCurrentRaycast = hit;
    if (GameObject* press = d.pointerPress.Get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickOwner = nullptr;
    IPointerClickHandler* click = hit ? FindHandler<IPointerClickHandler>(hit.Get(), &clickOwner) : nullptr;
    // Press and click must resolve to the same object: pressing one button and releasing over
    // another clicks neither. The press owner must also have survived OnPointerUp.
    if (click && d.eligibleForClick && d.pointerPress && clickOwner == d.pointerPress.Get()) {
        d.clickCount = 1;
        click->OnPointerClick(d);
    }
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
}
}  // namespace

namespace EventSystem {
bool enabled = true;

GameObject* RaycastAt(Vec2 px) {
    DrawList list;
    list.Build();
    Graphic* g = list.Raycast(px);
    return g ? g->gameObject() : nullptr;
}

void Handle(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            // Set even while disabled, so polling still sees the press.
            g_mouseDown = true;
            if (enabled) PointerDown(e.pos);
            break;
        case T::PointerMove:
            if (enabled)
                PointerMove(e.pos);
            else
                g_ptr.last = Engine::Instance().PixelToScreen(e.pos);
            break;
        case T::PointerUp:
            if (enabled) PointerUp(e.pos);
            break;
        case T::Wheel:
            if (!enabled) break;
            if (GameObject* hit = EventSystem::RaycastAt(e.pos))
                Execute<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e.wheel); });
            break;
        case T::Key:
            if (e.repeat) {
                Input::OnKeyRepeat().Invoke(e.key);
                break;
            }
            // Recorded before the event is raised, so a handler that calls GetKeyDown finds the
            // key.
            g_keysDown.insert(e.key);
            Input::OnKeyDown().Invoke(e.key);
            break;
        default:
            break;
    }
}

// Forgets a press or drag in progress without calling its up or end-drag handlers.
void Reset() {
    g_ptr = PointerState{};
    enabled = true;
}
Vec2 PointerPosition() {
    return g_ptr.last;
}
}  // namespace EventSystem

namespace Input {
bool GetKeyDown(KeyCode k) {
    return g_keysDown.count(k) > 0;
}
bool GetMouseButtonDown() {
    return g_mouseDown;
}
Event<KeyCode>& OnKeyDown() {
    static Event<KeyCode> ev;
    return ev;
}
Event<KeyCode>& OnKeyRepeat() {
    static Event<KeyCode> ev;
    return ev;
}
void BeginFrame() {
    g_keysDown.clear();
    g_mouseDown = false;
}
// Subscribers of the key events stay; only the polled state is cleared.
void Reset() {
    BeginFrame();
}
}  // namespace Input
