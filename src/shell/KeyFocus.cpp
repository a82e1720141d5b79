#include "shell/KeyFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/PopupUI.h"
#include "engine/Slider.h"
#include "shell/BoardCursor.h"
#include "shell/SpatialNavigation.h"

namespace {
using SpatialNavigation::Direction;

bool IsArrow(KeyCode k) {
    return k == KeyCode::Left || k == KeyCode::Right || k == KeyCode::Up || k == KeyCode::Down;
}

Direction DirectionOf(KeyCode k) {
    switch (k) {
        case KeyCode::Left:
            return Direction::Left;
        case KeyCode::Right:
            return Direction::Right;
        case KeyCode::Up:
            return Direction::Up;
        default:
            return Direction::Down;
    }
}

Rect WorldRect(const RectTransform& t) {
    const auto c = t.WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// A control the keys may stop on, or null.
Component* ControlOf(GameObject* g) {
    for (; g; g = g->parent()) {
        if (auto* b = g->GetComponent<Button>())
            return b->keyNavigable && b->isActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
        if (auto* s = g->GetComponent<Slider>())
            return s->isActiveAndEnabled() && s->interactable ? s : nullptr;
    }
    return nullptr;
}

// What the control shows, with a slider's handle, which stands out of its track.
Rect ControlRect(Component* control) {
    Rect r = WorldRect(control->transform());
    if (auto* s = dynamic_cast<Slider*>(control); s && s->handleRect && s->handleRect->activeInHierarchy())
        r = Union(r, WorldRect(s->handleRect->transform()));
    return r;
}

// The control's scale on screen, coarsely, to notice when it grows or shrinks.
float ScaleOf(const Component* control) {
    return std::round(std::fabs(control->transform().LossyScale().x) * 100) / 100;
}

// The shape the control's face has: the largest image on it or among its children.
const Image* FaceOf(Component* control) {
    const Image* best = control->GetComponent<Image>();
    float area = best ? best->transform().Size().x * best->transform().Size().y : 0;
    for (const auto& child : control->gameObject()->children()) {
        const Image* img = child->GetComponent<Image>();
        if (!img || !child->activeSelf()) continue;
        const Vec2 size = img->transform().Size();
        if (size.x * size.y > area) best = img, area = size.x * size.y;
    }
    return best;
}
}  // namespace

bool KeyFocus::RingShown() const {
    return ring_ && ring_->activeInHierarchy();
}

std::vector<KeyFocus::Target> KeyFocus::Targets(PopupUI* top, BoardCursor* board) const {
    DrawList list;
    list.Build();
    const Affine toPixel = Engine::Instance().WorldToPixel();
    std::vector<Target> out;
    std::vector<Component*> seen;
    for (const DrawItem& item : list.Items()) {
        if (!item.raycastable) continue;
        Component* control = ControlOf(item.graphic->gameObject());
        if (!control || std::find(seen.begin(), seen.end(), control) != seen.end()) continue;
        seen.push_back(control);
        // Only what a pointer could press at its middle: nothing covers it.
        const Rect r = WorldRect(control->transform());
        if (r.w <= 0 || r.h <= 0) continue;
        Graphic* hit = list.Raycast(toPixel.Apply(r.Center()));
        GameObject* at = hit ? hit->gameObject() : nullptr;
        if (!at || (at != control->gameObject() && !at->IsChildOf(control->gameObject()))) continue;
        out.push_back({Ref<Component>(control), ControlRect(control)});
    }
    if (board) {
        const Rect r = board->BoardRect();
        bool open = r.w > 0 && r.h > 0;
        // Something over the board that is not the board's own (a status panel) keeps it.
        if (open && !top) {
            Graphic* hit = list.Raycast(toPixel.Apply(r.Center()));
            GameObject* at = hit ? hit->gameObject() : nullptr;
            open = !at || at == board->gameObject() || at->IsChildOf(board->gameObject());
        }
        if (open) out.push_back({Ref<Component>(), r});
    }
    return out;
}

int KeyFocus::IndexOfFocus(const std::vector<Target>& targets) const {
    for (size_t i = 0; i < targets.size(); ++i) {
        const bool isBoard = !targets[i].control;
        if (onBoard_ ? isBoard : (!isBoard && targets[i].control.Get() == focused_.Get() && focused_))
            return int(i);
    }
    return -1;
}

// The first choice of the top panel, or of a panel drawn over it that opened earlier (the terms
// over a reward popup that opened behind them), when it can be pressed.
int KeyFocus::FirstChoiceIndex(const std::vector<Target>& targets) {
    for (PopupUI* panel : PopupUI::ShownPanels()) {
        GameObject* first = panel->firstSelected.Get();
        if (!first) continue;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Component* c = targets[i].control.Get();
            if (c && (c->gameObject() == first || c->gameObject()->IsChildOf(first))) return int(i);
        }
    }
    return -1;
}

int KeyFocus::DefaultIndex(const std::vector<Target>& targets, PopupUI* top, bool* standIn) const {
    if (standIn) *standIn = false;
    if (targets.empty()) return -1;
    auto find = [&](auto pred) {
        for (size_t i = 0; i < targets.size(); ++i)
            if (pred(targets[i])) return int(i);
        return -1;
    };
    // Back on a panel that was covered: where the focus was.
    for (const Memory& m : memory_) {
        if (m.screen != !top || (top && m.scope.Get() != top)) continue;
        const int i =
            find([&](const Target& t) { return m.board ? !t.control : t.control && t.control == m.control; });
        if (i >= 0) return i;
    }
    if (const int i = FirstChoiceIndex(targets); i >= 0) return i;
    // A first choice not yet to be pressed: what follows only stands in for it.
    if (standIn) *standIn = top && top->firstSelected;
    const int board = find([](const Target& t) { return !t.control; });
    if (board >= 0) return board;
    std::vector<Rect> rects;
    for (const Target& t : targets) rects.push_back(t.rect);
    return SpatialNavigation::ReadingOrder(rects).front();
}

// A panel came to the top or went away: the focus starts again there, and the focus of a panel
// now covered is kept for when it is on top again.
void KeyFocus::SyncScope(PopupUI* top) {
    std::erase_if(memory_, [](const Memory& m) {
        return !m.screen && (!m.scope || (!m.scope->IsShown() && !m.scope->RemembersFocus()));
    });
    if (scopeKnown_ && screenScope_ == !top && (!top || scope_.Get() == top)) return;
    if (scopeKnown_ && (focused_ || onBoard_)) {
        std::erase_if(memory_, [&](const Memory& m) {
            return m.screen == screenScope_ && (screenScope_ || m.scope.Get() == scope_.Get());
        });
        if (screenScope_ || (scope_ && (scope_->IsShown() || scope_->RemembersFocus())))
            memory_.push_back({scope_, screenScope_, focused_, onBoard_});
    }
    scopeKnown_ = true;
    screenScope_ = !top;
    scope_ = top;
    focused_.Reset();
    onBoard_ = false;
}

void KeyFocus::Focus(const Target& target, BoardCursor* board) {
    if (!target.control) {
        onBoard_ = true;
        focused_.Reset();
        HideRing();
        if (board) board->Reveal();
        return;
    }
    onBoard_ = false;
    focused_ = target.control;
    if (board) board->Conceal();
    ShowRing();
}

bool KeyFocus::HandleKey(KeyCode key, bool repeat, PopupUI* top, BoardCursor* board) {
    if (repeat && !IsArrow(key)) return false;
    SyncScope(top);
    // The player chose: the focus no longer waits for the panel's first choice.
    awaitingFirst_ = false;
    const std::vector<Target> targets = Targets(top, board);
    const bool wasShown = keyMode_ && (onBoard_ || RingShown());
    keyMode_ = true;
    if (IndexOfFocus(targets) < 0) {
        const int first = DefaultIndex(targets, top);
        if (first < 0) {
            HideRing();
            focused_.Reset();
            onBoard_ = false;
            return false;
        }
        if (!targets[size_t(first)].control) {
            // The board's cursor shows itself with the key.
            onBoard_ = true;
            focused_.Reset();
            HideRing();
        } else {
            Focus(targets[size_t(first)], board);
            // A first arrow only shows where the focus is; Enter presses the panel's first choice.
            if (key != KeyCode::Enter && key != KeyCode::Space) return key == KeyCode::Tab || IsArrow(key);
        }
    }
    if (onBoard_ && board) return HandleOnBoard(key, targets, board);
    if (!wasShown && (IsArrow(key) || key == KeyCode::Tab)) {
        ShowRing();
        return true;
    }
    if (IsArrow(key) || key == KeyCode::Tab) return Move(key, targets, board);
    if (key == KeyCode::Enter || key == KeyCode::Space) {
        // On a slider Enter settles the value and goes on to the next control.
        if (dynamic_cast<Slider*>(focused_.Get())) return Move(KeyCode::Tab, targets, board);
        ShowRing();
        if (auto* b = dynamic_cast<Button*>(focused_.Get())) b->Press();
        return true;
    }
    return false;
}

bool KeyFocus::HandleOnBoard(KeyCode key, const std::vector<Target>& targets, BoardCursor* board) {
    HideRing();
    const bool taken = board->HandleKey(key);
    board->SetKeyControllersEnabled(taken && !board->RevealedOnly());
    if (taken) return true;
    if (!IsArrow(key) && key != KeyCode::Tab) return false;
    // Off the board: from the cursor's cell towards the arrow, or Tab to the first button.
    std::vector<Rect> rects;
    std::vector<size_t> index;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].control) rects.push_back(targets[i].rect), index.push_back(i);
    if (rects.empty()) return IsArrow(key);
    const int next = key == KeyCode::Tab
                         ? SpatialNavigation::ReadingOrder(rects).front()
                         : SpatialNavigation::Pick(board->CellRect(), DirectionOf(key), rects);
    if (next >= 0) Focus(targets[index[size_t(next)]], board);
    return true;
}

bool KeyFocus::Move(KeyCode key, const std::vector<Target>& targets, BoardCursor* board) {
    const int current = IndexOfFocus(targets);
    if (auto* slider = dynamic_cast<Slider*>(focused_.Get());
        slider && (key == KeyCode::Left || key == KeyCode::Right)) {
        slider->Step(key == KeyCode::Right ? 1 : -1);
        return true;
    }
    std::vector<Rect> rects;
    for (const Target& t : targets) rects.push_back(t.rect);
    int next = -1;
    if (key == KeyCode::Tab) {
        const std::vector<int> order = SpatialNavigation::ReadingOrder(rects);
        const auto at = std::find(order.begin(), order.end(), current);
        next = at == order.end() || std::next(at) == order.end() ? order.front() : *std::next(at);
    } else if (current >= 0) {
        next = SpatialNavigation::Pick(rects[size_t(current)], DirectionOf(key), rects);
    }
    if (next >= 0) Focus(targets[size_t(next)], board);
    return true;
}

void KeyFocus::Refresh(PopupUI* top, BoardCursor* board) {
    if (Input::GetMouseButtonDown()) {
        keyMode_ = false;
        HideRing();
    }
    const bool scopeChanged = !scopeKnown_ || screenScope_ != !top || (top && scope_.Get() != top);
    SyncScope(top);
    if (!keyMode_) return;
    Component* control = focused_.Get();
    // Off the board, its cursor hides (a panel over the board, or a button of the screen focused).
    if (!onBoard_)
        if (BoardCursor* active = BoardCursor::Active(); active && active->IsShown()) active->Conceal();
    const bool lost = onBoard_ ? !board : !control || !ControlOf(control->gameObject());
    // A control growing in or zooming: the ring keeps its width on screen.
    if (!lost && RingShown() && control && ScaleOf(control) != ringScale_) ShowRing();
    if (!scopeChanged && !lost && !awaitingFirst_ && (onBoard_ || RingShown())) return;
    // The panel's controls may still be growing in: looked for again on the next frame.
    const std::vector<Target> targets = Targets(top, board);
    // A panel whose first choice is still growing in: the focus waits elsewhere, then moves there.
    // (A first choice that never comes is given up after a few seconds of frames.)
    if (awaitingFirst_ && ++awaitedFrames_ > kAwaitFrames) awaitingFirst_ = false;
    if (awaitingFirst_) {
        if (const int i = FirstChoiceIndex(targets); i >= 0) {
            awaitingFirst_ = false;
            Focus(targets[size_t(i)], board);
            return;
        }
    }
    if (!scopeChanged && IndexOfFocus(targets) >= 0) {
        if (!onBoard_) ShowRing();
        return;
    }
    const int first = DefaultIndex(targets, top, &awaitingFirst_);
    awaitedFrames_ = 0;
    if (first < 0) {
        HideRing();
        focused_.Reset();
        onBoard_ = false;
        return;
    }
    Focus(targets[size_t(first)], board);
}

GameObject* KeyFocus::MakeRing() {
    GameObject* ring = GameObject::Create("FocusRing");
    auto* outer = ring->AddComponent<Image>();
    outer->raycastTarget = false;
    GameObject* edge = GameObject::Create("Edge", ring);
    edge->transform().Stretch();
    auto* inner = edge->AddComponent<Image>();
    inner->raycastTarget = false;
    inner->color = Color(0, 0, 0, 0.45f);
    ring_ = ring;
    return ring;
}

// Around the focused control, as its last child: drawn over it and moving with it.
void KeyFocus::ShowRing() {
    Component* control = focused_.Get();
    if (!control) {
        HideRing();
        return;
    }
    GameObject* ring = ring_ ? ring_.Get() : MakeRing();
    GameObject* owner = control->gameObject();
    if (ring->parent() != owner) ring->SetParent(owner);
    ring->SetAsLastSibling();
    ring->SetActive(true);

    const Vec3 lossy = owner->transform().LossyScale();
    ringScale_ = ScaleOf(control);
    const float sx = std::fabs(lossy.x) > 1e-4f ? std::fabs(lossy.x) : 1,
                sy = std::fabs(lossy.y) > 1e-4f ? std::fabs(lossy.y) : 1;
    const Rect world = ControlRect(control);
    const Rect own = WorldRect(owner->transform());
    const float pad = ringGap + ringWidth;
    RectTransform& t = ring->transform();
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
    t.localScale = Vec3::One();
    t.localRotation = 0;
    t.sizeDelta = {(world.w + 2 * pad) / sx, (world.h + 2 * pad) / sy};
    t.anchoredPosition = {(world.Center().x - own.Center().x) / sx, (world.Center().y - own.Center().y) / sy};

    // The ring follows the face's outline: round around a round button.
    const Image* face = FaceOf(control);
    const bool round = face && (face->shape.kind == ShapeKind::Circle || face->shape.kind == ShapeKind::Ring);
    float radius = pad;
    if (face && face->shape.kind == ShapeKind::RoundedRect) radius += face->shape.cornerRadius * sx;
    if (dynamic_cast<Slider*>(control)) radius = world.h / 2 + pad;
    auto style = [&](Image* img, float width, float outset) {
        img->SetShape(round ? ShapeKind::Ring : ShapeKind::RoundedRect, std::max(0.f, radius - outset) / sx);
        img->shape.ringWidth = width / sx;
    };
    auto* outer = ring->GetComponent<Image>();
    outer->color = ringColor;
    style(outer, ringWidth, 0);
    if (GameObject* edge = ring->Find("Edge")) {
        edge->transform().sizeDelta = {-2 * ringWidth / sx, -2 * ringWidth / sy};
        if (auto* inner = edge->GetComponent<Image>()) style(inner, 3, ringWidth);
    }
}

void KeyFocus::HideRing() {
    if (ring_) ring_->SetActive(false);
}
