/*
 * Moves a held piece after the pointer and back home by turning screen or world points into its
 * anchored position. A pick-up starts a short glide that Update advances; a drag during that glide
 * only shifts its end, and later drags move the piece directly. Release tells its listeners first
 * and glides home only if the piece outlives them. Ring states go straight to the stack that Init
 * builds, so before Init setting them does nothing.
 */
#include "games/colorrings/NextRingController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void NextRingController::Init(const RingsController& stackTemplate) {
    GameObject* go = Instantiate(*stackTemplate.gameObject(), gameObject());
    go->name = "PieceRings";
    RectTransform& t = go->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    ringsController = go->GetComponent<RingsController>();
}

void NextRingController::SetState(int index, int value) {
    // The indexed Merge fills free places only, so a second state set for the same place does not
    // replace the first.
    if (ringsController) ringsController->Merge(index, value);
}

void NextRingController::SetState(const RingsController::Places& states) {
    for (int i = 0; i < ColorRingsRules::kPlaces; ++i) SetState(i, states[size_t(i)]);
}

RingsController::Places NextRingController::States() const {
    return ringsController ? ringsController->colorStates : ColorRingsRules::kFree;
}

void NextRingController::Clear() {
    ::Destroy(gameObject());
}

void NextRingController::Start() {
    // Home is recorded once. Hold calls Start as well, so a piece picked up before its own Start
    // still knows its home before it moves.
    if (!started_) cachedPosition = transform().anchoredPosition;
    started_ = true;
}

Vec2 NextRingController::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
    const RectTransform& rect = transform();
    Vec2 local = screenPoint;
    if (GameObject* parent = gameObject()->parent())
        parent->transform().ScreenPointToLocalPoint(screenPoint, local);
    // The parent's local space is measured from its pivot, the anchored position from the
    // piece's anchor; the two differ by a constant.
    local -= rect.LocalPosition() - rect.anchoredPosition;
    return {local.x, local.y + verticalOffset};
}

void NextRingController::Hold() {
    Start();
    held_ = true;
    OnPointerDownEvent.Invoke(this);
}

void NextRingController::Press(Vec2 screenPoint) {
    // A pointer-down handler may destroy the piece, so it is tested again before the glide.
    Ref<NextRingController> self(this);
    Hold();
    if (self) GlideTo(ScreenPointToAnchoredPosition(screenPoint));
}

Vec2 NextRingController::WorldToAnchoredPosition(Vec2 world) const {
    const RectTransform& t = transform();
    GameObject* parent = gameObject()->parent();
    const Vec2 inParent = parent ? parent->transform().WorldToLocal().Apply(world) : world;
    // Only the distance still to go is added, so the anchor's own place cancels out: anchored 10
    // and local 60, sent to 75 in the parent, gives 10 + 15 = 25.
    return t.anchoredPosition + (inParent - t.LocalPosition());
}

void NextRingController::Follow(Vec2 screenPoint) {
    if (!held_) return;
    const Vec2 point = ScreenPointToAnchoredPosition(screenPoint);
    // Still rising to the finger: the glide takes the new point as its end.
    target_ = point;
    if (!gliding_) transform().anchoredPosition = point;
}

void NextRingController::Release() {
    if (!held_) return;
    // Dropped before the event, so handlers already see IsHeld() as false and a nested Release
    // returns at once.
    held_ = false;
    Ref<NextRingController> self(this);
    OnPointerUpEvent.Invoke(this);
    // An accepted piece is already on its way out.
    if (!self || gameObject()->IsDestroyPending()) return;
    GlideTo(cachedPosition);
}

void NextRingController::GlideTo(Vec2 anchoredPosition) {
    from_ = transform().anchoredPosition;
    target_ = anchoredPosition;
    elapsed_ = 0;
    gliding_ = true;
}

void NextRingController::Update() {
    if (!gliding_) return;
    elapsed_ += Time::deltaTime;
    const float t = std::min(1.f, elapsed_ / kGlideTime);
    // The start stays fixed while Follow may move the end, so the glide still finishes on time:
    // after 0.05 s the piece is halfway to the newest target.
    transform().anchoredPosition = from_ + (target_ - from_) * t;
    if (t >= 1) gliding_ = false;
}

void NextRingController::OnPointerDown(PointerEventData& eventData) {
    Press(eventData.position);
}

void NextRingController::OnDrag(PointerEventData& eventData) {
    Follow(eventData.position);
}

void NextRingController::OnPointerUp(PointerEventData& eventData) {
    Follow(eventData.position);
    Release();
}
