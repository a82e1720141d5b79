/*
 * Turns keys into cursor moves, picks and acts on the board's BoardKeys, and draws an outline
 * round the cell or held piece. HandleKey passes a key to Route, unless the board reads it itself,
 * then brings a held piece back inside the board and redraws. The state is the cell and an outline
 * object built at the first Show and reused. The outline has to be shown before an arrow moves the
 * cursor.
 */
#include "shell/BoardCursor.h"

#include <algorithm>

#include "board/StandaloneInputController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace {
Ref<BoardCursor>& ActiveCursor() {
    static Ref<BoardCursor> active;
    return active;
}
}  // namespace

BoardCursor* BoardCursor::Active() {
    BoardCursor* c = ActiveCursor().Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void BoardCursor::OnEnable() {
    ActiveCursor() = this;
}

void BoardCursor::OnDisable() {
    // Only the current holder clears the reference: when another board is enabled before this one
    // is disabled, the newer cursor must stay active.
    if (ActiveCursor().Get() == this) ActiveCursor().Reset();
}

// BoardKeys is not a Component type, so each component is cast and the first match is used. Null
// when there is none, which callers check.
BoardKeys* BoardCursor::Keys() const {
    for (const auto& c : gameObject()->components())
        if (auto* keys = dynamic_cast<BoardKeys*>(c.get())) return keys;
    return nullptr;
}

bool BoardCursor::IsShown() const {
    return outline_ && outline_->activeSelf();
}

bool BoardCursor::HandleKey(KeyCode key) {
    BoardKeys* keys = Keys();
    if (!keys) return false;
    revealedOnly_ = false;
    if (keys->KeyOwnsCommand(key)) {
        // The first key only shows where the cursor is, as it does for the cursor's own keys.
        revealedOnly_ = !IsShown();
        // Comes after the IsShown test, which it would otherwise change.
        Show();
        return true;
    }
    const bool taken = Route(*keys, key);
    // A piece picked or dropped by the key changes what the outline surrounds.
    KeepHeldOnBoard();
    if (IsShown()) Place();
    return taken;
}

bool BoardCursor::Route(BoardKeys& keys_, KeyCode key) {
    BoardKeys* keys = &keys_;
    switch (key) {
        case KeyCode::Left:
            return Move({-1, 0});
        case KeyCode::Right:
            return Move({1, 0});
        case KeyCode::Up:
            return Move({0, 1});
        case KeyCode::Down:
            return Move({0, -1});
        case KeyCode::Enter:
        case KeyCode::Space:
            // Unlike an arrow, Enter acts even on the first key. Show goes first because it may
            // put the cursor back on {0, 0}, and the act must fall on the cell that is outlined.
            Show();
            keys->OnKeyAct(cell_);
            return true;
        case KeyCode::Digit1:
        case KeyCode::Digit2:
        case KeyCode::Digit3:
            // Digit1 gives slot 0. The key counts as taken even when the slot is missing or
            // refuses the pick.
            Pick(int(key) - int(KeyCode::Digit1));
            return true;
        case KeyCode::Tab: {
            const int n = keys->KeyTraySize();
            if (n <= 0) return false;
            // With 3 slots and slot 1 held the order tried is 2, 0, 1; with none held (-1) it is
            // 0, 1, 2. Adding n keeps the sum from going negative.
            const int held = keys->KeyHeldSlot();
            // The next slot that takes the pick, after the held one.
            for (int i = 1; i <= n; ++i)
                if (keys->OnKeyPick((held + i + n) % n, cell_)) {
                    Show();
                    return true;
                }
            return true;
        }
        default:
            return false;
    }
}

void BoardCursor::Pick(int slot) {
    BoardKeys* keys = Keys();
    if (!keys || slot >= keys->KeyTraySize()) return;
    if (keys->OnKeyPick(slot, cell_)) Show();
}

// With an empty footprint the loop has nothing to refuse, so the answer is true and Move's own
// bounds are the only limit.
bool BoardCursor::FootprintOnBoard(Cell at) const {
    BoardKeys* keys = Keys();
    if (!keys) return false;
    const Cell size = keys->KeyGridSize();
    for (Cell o : keys->KeyHeldFootprint()) {
        const Cell p = at + o;
        if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return false;
    }
    return true;
}

// A piece picked up near the far edges moves in until every cell of it is on the board.
void BoardCursor::KeepHeldOnBoard() {
    BoardKeys* keys = Keys();
    if (!keys || keys->KeyHeldSlot() < 0 || FootprintOnBoard(cell_)) return;
    const Cell size = keys->KeyGridSize();
    Cell reach{0, 0};
    for (Cell o : keys->KeyHeldFootprint()) reach = {std::max(reach.x, o.x), std::max(reach.y, o.y)};
    // On a board 9 wide, a piece reaching 2 cells right of the cursor moves it from 8 to 6. The
    // inner max keeps the upper bound from falling below 0, which std::clamp does not allow, when
    // the piece is larger than the board.
    MoveTo({std::clamp(cell_.x, 0, std::max(0, size.x - 1 - reach.x)),
            std::clamp(cell_.y, 0, std::max(0, size.y - 1 - reach.y))});
}

// One step, or further over cells the board leaves out; the edge stops it, and then the key is
// not taken unless a piece is held (it stays on the board, all of it).
bool BoardCursor::Move(Cell step) {
    BoardKeys* keys = Keys();
    if (!keys) return false;
    const Cell size = keys->KeyGridSize();
    // Read before Show, which makes it true.
    const bool wasShown = IsShown();
    Show();
    // The first key only reveals where the cursor is.
    if (!wasShown) return true;
    // Walks on past cells that are left out or where the held piece would stick out. If the walk
    // runs off the board, the cursor stays where it was.
    for (Cell c = cell_ + step; c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; c = c + step)
        if (keys->IsKeyCell(c) && FootprintOnBoard(c)) {
            MoveTo(c);
            return true;
        }
    return keys->KeyHeldSlot() >= 0;
}

void BoardCursor::Reveal() {
    Show();
    if (BoardKeys* keys = Keys()) keys->OnKeyFocus(true);
}

void BoardCursor::Conceal() {
    // Uses the stored outline, not Outline(), so hiding a cursor that was never shown builds
    // nothing. The cell is kept for the next Reveal.
    if (GameObject* outline = outline_.Get()) outline->SetActive(false);
    if (BoardKeys* keys = Keys()) keys->OnKeyFocus(false);
}

Rect BoardCursor::CellRect() const {
    BoardKeys* keys = Keys();
    return keys ? keys->KeyCellRect(cell_) : Rect{};
}

Rect BoardCursor::OutlineRect() const {
    BoardKeys* keys = Keys();
    if (!keys) return {};
    Rect r = keys->KeyCellRect(cell_);
    if (keys->KeyHeldSlot() < 0) return r;
    for (Cell o : keys->KeyHeldFootprint()) {
        const Rect c = keys->KeyCellRect(cell_ + o);
        // Grows the rectangle to the box round both: cells 100 wide at x 0 and 100 give x 0 and
        // width 200. Gaps in an uneven piece are inside it too.
        const float x0 = std::min(r.x, c.x), y0 = std::min(r.y, c.y);
        const float x1 = std::max(r.x + r.w, c.x + c.w), y1 = std::max(r.y + r.h, c.y + c.h);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

Rect BoardCursor::BoardRect() const {
    BoardKeys* keys = Keys();
    if (!keys) return {};
    const Cell size = keys->KeyGridSize();
    if (size.x <= 0 || size.y <= 0) return {};
    const Rect a = keys->KeyCellRect({0, 0}), b = keys->KeyCellRect({size.x - 1, size.y - 1});
    // The two opposite corner cells span the board; min and max make this hold whichever way its
    // rows and columns are drawn.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void BoardCursor::SetKeyControllersEnabled(bool enabled) {
    if (auto* keys = GetComponentInChildren<StandaloneInputController>(true)) keys->SetEnabled(enabled);
}

// Does no range check, so the caller passes a cell on the board. The cell is stored before Place,
// which reads it, and the board is told last.
void BoardCursor::MoveTo(Cell c) {
    cell_ = c;
    Place();
    if (BoardKeys* keys = Keys()) keys->OnKeyCursorMoved(c);
}

void BoardCursor::Show() {
    GameObject* outline = Outline();
    if (!outline) return;
    BoardKeys* keys = Keys();
    // Without keys the size is 0 by 0, which sends the cursor to {0, 0} below.
    const Cell size = keys ? keys->KeyGridSize() : Cell{0, 0};
    // A board that shrank (or a first start on a cell it leaves out) moves the cursor back on.
    if (cell_.x >= size.x || cell_.y >= size.y || (keys && !keys->IsKeyCell(cell_))) cell_ = {0, 0};
    outline->SetActive(true);
    Place();
}

void BoardCursor::Place() {
    BoardKeys* keys = Keys();
    GameObject* outline = outline_.Get();
    if (!keys || !outline) return;
    const Rect r = OutlineRect();
    showsInvalid_ = keys->KeyHeldSlot() >= 0 && !keys->KeyHeldFits(cell_);
    for (const Ref<Image>& bar : bright_)
        if (bar) bar->color = showsInvalid_ ? invalidColor : outlineColor;
    RectTransform& t = outline->transform();
    const Vec3 scale = gameObject()->transform().LossyScale();
    // The rectangle is in world units but sizeDelta is local, so the lossy scale is divided out:
    // width 100 with padding 6 at scale 2 gives 56. A zero scale counts as 1 to avoid dividing by
    // zero.
    t.sizeDelta = {(r.w + 2 * padding) / (scale.x ? scale.x : 1),
                   (r.h + 2 * padding) / (scale.y ? scale.y : 1)};
    t.SetWorldPosition({r.x + r.w / 2, r.y + r.h / 2});
    outline->SetAsLastSibling();
}

// Four bars along the edges: the cell stays visible inside. A thin dark line inside the bright one
// keeps the outline clear on light bricks too.
GameObject* BoardCursor::Outline() {
    if (outline_) return outline_.Get();
    GameObject* go = GameObject::Create("KeyCursor", gameObject());
    // Kept inactive while it is built; Show turns it on.
    go->SetActive(false);
    RectTransform& t = go->transform();
    // With both anchors on one point, sizeDelta is the whole size, as Place expects.
    t.anchorMin = t.anchorMax = {0, 0};
    t.pivot = {0.5f, 0.5f};
    auto* canvas = go->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    AddFrame(go, 0, outlineWidth, outlineColor);
    // Collected before the dark frame is added, while the children are just the bright bars; later
    // the dark ones would be recoloured as well.
    for (const auto& bar : go->children()) bright_.emplace_back(bar->GetComponent<Image>());
    // Inset by the bright bars' width, so the dark line starts where they end.
    AddFrame(go, outlineWidth, 3, Color(0, 0, 0, 0.45f));
    outline_ = go;
    return go;
}

void BoardCursor::AddFrame(GameObject* parent, float inset, float width, Color color) {
    struct Edge {
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    // Top, bottom, left, right. Each bar stretches along its edge, and the side bars stop short of
    // the top and bottom ones so that translucent corners are not painted twice. Inset 8 and width
    // 3 shorten the top bar by 16 and a side bar by 22.
    const Edge edges[] = {
        {{0, 1}, {1, 1}, {0.5f, 1}, {-2 * inset, width}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {-2 * inset, width}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {width, -2 * inset - 2 * width}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {width, -2 * inset - 2 * width}},
    };
    for (const Edge& e : edges) {
        GameObject* bar = GameObject::Create("Edge", parent);
        RectTransform& t = bar->transform();
        t.anchorMin = e.anchorMin;
        t.anchorMax = e.anchorMax;
        t.pivot = e.pivot;
        t.sizeDelta = e.size;
        // Moves the bar inwards from the edge its pivot lies on; a centred axis needs no shift.
        t.anchoredPosition = {e.pivot.x == 0   ? inset
                              : e.pivot.x == 1 ? -inset
                                               : 0,
                              e.pivot.y == 0   ? inset
                              : e.pivot.y == 1 ? -inset
                                               : 0};
        auto* image = bar->AddComponent<Image>();
        image->color = color;
        // Pointer hits pass through the outline to the board below.
        image->raycastTarget = false;
    }
}
