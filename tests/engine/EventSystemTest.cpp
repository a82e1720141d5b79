/*
 * Drives pointer input from platform events down to component handlers on a small tree of boxes.
 * Tap and Send feed events at screen positions, a raycast picks the object on top, and the
 * handlers found there note what they received. The expected logs fix both the receiver and the
 * order: down, then drag if any, up and click. Later tests add what can change the receiver:
 * canvas sorting, canvas groups, disabled buttons, and objects that vanish in the middle of a
 * release.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "support/EngineFixture.h"

namespace {
// Writes the object's name and the kind of event to a log that several recorders can share, so one
// list shows the order across objects.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
    COMPONENT(Recorder)
  public:
    // Must be set before the first event arrives, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
    void OnDrag(PointerEventData&) override { log->push_back(name() + ":drag"); }
};

// Places the box relative to the centre of its parent. The Image gives the raycast something to
// hit.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().Anchor({0.5f, 0.5f}, pos, size);
    go->AddComponent<Image>();
    return go;
}

using PointerInput = EngineTest;

TEST_F(PointerInput, ClickReachesTopMostTargetOnly) {
    std::vector<std::string> log;
    GameObject* back = Box("back", nullptr, {0, 0}, {400, 400});
    GameObject* front = Box("front", nullptr, {0, 0}, {200, 200});
    back->AddComponent<Recorder>()->log = &log;
    front->AddComponent<Recorder>()->log = &log;
    // The middle of the screen, where both boxes lie. The front one was created later and so is on
    // top.
    Tap({270, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));
    log.clear();
    // Screen pixels are half as dense as canvas units here: 75 pixels are 150 units, past the
    // front box's edge at 100 but short of the back box's at 200.
    Tap({270 + 75, 480});  // outside the front box, inside the back one
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

TEST_F(PointerInput, RaisedObjectAboveDimmerStaysClickable) {
    std::vector<std::string> log;
    GameObject* board = GameObject::Create("board");
    board->transform().Stretch();
    GameObject* cell = Box("cell", board, {0, 0}, {100, 100});
    GameObject* other = Box("other", board, {200, 0}, {100, 100});
    cell->AddComponent<Recorder>()->log = &log;
    other->AddComponent<Recorder>()->log = &log;
    GameObject* dimmer = Box("dimmer", nullptr, {0, 0}, {1080, 1920});
    dimmer->GetComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    dimmer->AddComponent<Recorder>()->log = &log;
    // The dimmer comes later in the tree and would cover the cell. Its own canvas with a sorting
    // order of 10 lifts the cell above it, and the raycaster added with it makes it reachable at
    // that level.
    auto* cv = cell->AddComponent<Canvas>();
    cv->overrideSorting = true;
    cv->sortingOrder = 10;
    cell->AddComponent<GraphicRaycaster>();
    Tap({270, 480});
    // 100 pixels are 200 units, the centre of "other". That box was not raised, so the dimmer
    // takes the tap.
    Tap({270 + 100, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"cell:down", "cell:up", "cell:click", "dimmer:down", "dimmer:up",
                                             "dimmer:click"}));
}

TEST_F(PointerInput, CanvasGroupBlocksAndButtonsRespectInteractable) {
    int clicks = 0;
    GameObject* go = Box("b", nullptr, {0, 0}, {200, 200});
    auto* button = go->AddComponent<Button>();
    button->onClick.Subscribe([&] { ++clicks; });
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    // Turned back on first, so that only the canvas group can be what stops the next tap.
    button->interactable = true;
    go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, DragStartsPastThresholdAndKeepsClickOnSameObject) {
    std::vector<std::string> log;
    GameObject* go = Box("d", nullptr, {0, 0}, {400, 400});
    go->AddComponent<Recorder>()->log = &log;
    Send(PlatformEvent::Type::PointerDown, {270, 480});
    Send(PlatformEvent::Type::PointerMove, {275, 480});  // under the threshold
    // Now 30 pixels from the press, so dragging begins. The earlier move of 5 pixels left no entry
    // in the log.
    Send(PlatformEvent::Type::PointerMove, {300, 480});
    // The release is still over the pressed object, so a click follows even though a drag took
    // place.
    Send(PlatformEvent::Type::PointerUp, {300, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"d:down", "d:drag", "d:up", "d:click"}));
}

class VanishOnRelease : public Component, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(VanishOnRelease)
  public:
    void OnPointerDown(PointerEventData&) override {}
    // The object and this component are gone when the call returns, while the event system is
    // still in the middle of handling the release.
    void OnPointerUp(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

class ClickCounter : public Component, public IPointerClickHandler {
    COMPONENT(ClickCounter)
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// The tile fills the panel and takes the press, but the only click handler sits on the panel. Once
// the tile has destroyed itself in the release, the click must be dropped, neither sent to the
// dead tile nor passed on to its parent.
TEST_F(PointerInput, ReleaseThatDestroysThePressedObjectIsSafe) {
    GameObject* panel = GameObject::Create("panel");
    panel->transform().Stretch();
    auto* clicks = panel->AddComponent<ClickCounter>();
    GameObject* tile = GameObject::Create("tile", panel);
    tile->transform().Stretch();
    tile->AddComponent<Image>();
    tile->AddComponent<VanishOnRelease>();
    Tap({270, 480});
    EXPECT_EQ(panel->childCount(), 0);
    EXPECT_EQ(clicks->clicks, 0);
}
}  // namespace
