/*
 * Runs a board from its first frame and holds the geometry its games share. Start builds the
 * board, fetches the state and resets one that cannot be played; BeginGame then makes older
 * guarded callbacks stale and hands over to the game's StartGame. Positions turn into cells
 * through the board rectangle's world corners, and cells turn into positions through anchored
 * coordinates from its lower left. That geometry divides by bricksCount, while occupancy and the
 * saved layout are read from `field`, so the two have to agree in size.
 */
#include "board/BaseGameController.h"

#include <climits>
#include <cmath>

#include "audio/SoundCollection.h"
#include "board/Helper.h"
#include "board/SortingOrderApplier.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "sdk/AnalyticsEvents.h"

using Base = BaseGameController<void>;

namespace {
// Nearest integer, halves to the even one; a degenerate board (zero-sized cells) gives a value
// far off every board instead of undefined behaviour.
int32_t RoundHalfEven(float v) {
    // Clamping cannot tame a NaN, so values that are not finite are caught before it.
    if (!std::isfinite(v)) return INT32_MIN;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(double(v));
    // A double holds both int32_t limits exactly, so the clamped value fits the cast; as a float,
    // INT32_MAX would round up to 2147483648.
    return int32_t(std::clamp(r, double(INT32_MIN), double(INT32_MAX)));
}
}  // namespace

// Members missing from this list take their in-class defaults, so a new designer field is lost in
// copies until it is added here.
Base::BaseGameController(const BaseGameController& o)
    : Component(o),
      debug(o.debug),
      bricksCount(o.bricksCount),
      fieldTransform(o.fieldTransform),
      brickTemplate(o.brickTemplate),
      soundCollection(o.soundCollection),
      destroyVfx(o.destroyVfx),
      HighlightSortingOrder(o.HighlightSortingOrder) {}

// The state must exist before it can be checked, and must be checked before a game begins on it.
// The current id is set ahead of BeginGame because RestartGame finds the state to reset through
// that id.
void Base::Start() {
    BuildBoard();
    FetchGameState();
    DropBrokenState();
    PlayerProgress::Current().SetCurrentGameId(name());
    BeginGame();
}

// A state the rules cannot play would overflow or misdraw the board; it is ended, its undo
// snapshots dropped, and the best score kept. The best kept is the best-score key's, which only
// this game writes: the refused state's own may be another game's (a state under the wrong
// name). A folder of an older build has no key, and keeps the state's.
void Base::DropBrokenState() {
    GameState* state = State();
    std::string why;
    // Only what was read back is checked: a state made fresh this run holds no game yet.
    if (!state || !Prefs::HasKey(name()) || CheckLoadedState(&why)) return;
    Log::Warning("The saved game \"" + name() +
                 "\" does not fit the game's rules and is replaced by a new game: " + why);
    // The stored best score goes in after the reset, so the reset cannot undo it.
    state->Reset();
    if (Prefs::HasKey(PlayerProgress::TopScoreKey(name())))
        state->ReplaceTopScore(PlayerProgress::StoredTopScoreKey(name()));
}

// The generation is raised before StartGame, so callbacks the new game guards there carry the new
// number. The other way round they would be stale at once.
void Base::BeginGame() {
    DropPendingCallbacks();
    Vantrel::AnalyticsEvents::SendEvent("GameStart", "GameName", name());
    StartGame();
}

// The wrapper remembers the generation it was made in and compares it when it runs: one made at
// generation 4 does nothing once BeginGame has raised the counter to 5. The board reference is
// tested first, since the counter can be read only from a living board.
Base::Callback Base::Guard(Callback fn) {
    Ref<Base> self(this);
    const unsigned made = generation_;
    return [self, made, fn = std::move(fn)] {
        if (self && self->generation_ == made && fn) fn();
    };
}

// Numbers are stored column by column: on a board of 4 rows, cell (2, 1) is entry 2 · 4 + 1 = 9.
std::vector<int64_t> Base::FieldNumbers() const {
    const int rows = field.Height();
    std::vector<int64_t> numbers(size_t(field.Width()) * size_t(rows), 0);
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < rows; ++y)
            if (const NumberedBrick* brick = field(x, y).Get())
                numbers[SavedIndex({x, y}, rows)] = brick->Number();
    return numbers;
}

// The grid must already have its size, because the length of the saved list is checked against it
// before the first spawn. Zero and negative entries are passed over.
bool Base::ForEachSavedBrick(const std::vector<int64_t>& saved,
                             const std::function<void(Cell, int64_t)>& spawn) const {
    const int columns = field.Width(), rows = field.Height();
    if (saved.empty() || saved.size() != size_t(columns) * size_t(rows)) return false;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (const int64_t n = saved[SavedIndex({x, y}, rows)]; n > 0) spawn({x, y}, n);
    return true;
}

// Works on the state registered under the current id, not on State(). The reset comes before the
// save, so the file receives the cleared round; the bricks on the board are not touched here.
void Base::RestartGame() {
    PlayerProgress& progress = PlayerProgress::Current();
    const std::string id = progress.CurrentGameId();
    if (auto state = progress.GetGameState<GameState>(id)) state->Reset();
    progress.SaveGameState(id);
    progress.SaveDataToFile();
}

void Base::OnGameOver() {
    OnGameOverEvent.Invoke();
}

// Each test covers just the side it steps towards, so the cell itself is expected to be on the
// board. On a 4 x 4 board, (0, 0) yields (0, 1) and (1, 0).
std::vector<Cell> Base::GetAdjacentCoords(Cell c) const {
    std::vector<Cell> result;
    if (c.y + 1 < field.Height()) result.push_back({c.x, c.y + 1});
    if (c.y - 1 >= 0) result.push_back({c.x, c.y - 1});
    if (c.x - 1 >= 0) result.push_back({c.x - 1, c.y});
    if (c.x + 1 < field.Width()) result.push_back({c.x + 1, c.y});
    return result;
}

std::vector<Cell> Base::GetAdjacentAreaCoords(Cell c) const {
    std::vector<Cell> result = GetAdjacentCoords(c);
    for (Cell d :
         {Cell{c.x - 1, c.y + 1}, Cell{c.x + 1, c.y + 1}, Cell{c.x - 1, c.y - 1}, Cell{c.x + 1, c.y - 1}})
        if (field.InBounds(d)) result.push_back(d);
    return result;
}

// The size is in the board's local units, as anchored positions and sizeDelta need;
// GetWorldBrickSize is its counterpart in world units. Zero columns or rows give a zero size
// instead of a division by zero.
Vec2 Base::GetBlockSize() const {
    if (!fieldTransform || bricksCount.x == 0 || bricksCount.y == 0) return {0, 0};
    Vec2 size = fieldTransform->transform().Size();
    return {size.x / float(bricksCount.x), size.y / float(bricksCount.y)};
}

// An anchored position places the pivot, not the corner, so the pivot's share of a cell is added:
// with cells 100 wide and a pivot of 0.5, column 2 gives 2 · 100 + 50 = 250.
Vec2 Base::GetBlockAnchoredPosition(Vec2 coords) const {
    const Vec2 cell = GetBlockSize();
    const Vec2 pivot = brickTemplate ? brickTemplate->transform().pivot : Vec2{0.5f, 0.5f};
    return {coords.x * cell.x + cell.x * pivot.x, coords.y * cell.y + cell.y * pivot.y};
}

// Corners 0 and 2 are opposite ones, so their difference is the whole board as scaled on screen.
Vec2 Base::GetWorldBrickSize() const {
    if (!fieldTransform || bricksCount.x == 0 || bricksCount.y == 0) return {0, 0};
    auto corners = fieldTransform->transform().WorldCorners();
    return {(corners[2].x - corners[0].x) / float(bricksCount.x),
            (corners[2].y - corners[0].y) / float(bricksCount.y)};
}

// Undoes the placement: the corner and the pivot's share come off, and the rest is counted in
// cells. With the corner at 10, cells 50 wide and a pivot of 0.5, x = 135 gives (135 - 10 - 25) /
// 50 = 2.
Cell Base::BrickPositionToCoords(Vec3 position, Vec2 pivot) const {
    if (!fieldTransform) return {INT32_MIN, INT32_MIN};
    const Vec2 c0 = fieldTransform->transform().WorldCorners()[0];
    const Vec2 s = GetWorldBrickSize();
    const float u = (position.x - c0.x - pivot.x * s.x) / s.x;
    const float v = (position.y - c0.y - pivot.y * s.y) / s.y;
    return {RoundHalfEven(u), RoundHalfEven(v)};
}

Cell Base::GetCoords(const Block* brick) const {
    if (!brick) return {INT32_MIN, INT32_MIN};
    const RectTransform& t = brick->transform();
    const Vec2 p = t.WorldPosition();
    return BrickPositionToCoords({p.x, p.y, 0}, t.pivot);
}

// The group's lower-left point is rounded once and each block is then rounded relative to it,
// which keeps the shape whole. Blocks lying at 1.5 and 2.5 cells would both round to 2 on their
// own; here they become 2 and 2 + 1 = 3. After a false result `coords` may be only partly filled.
bool Base::TryGetCoords(const std::vector<Ref<Block>>& blocks, std::vector<Cell>& coords) const {
    coords.assign(blocks.size(), Cell{});
    // An empty or broken group has nowhere to go.
    if (blocks.empty()) return false;
    for (const auto& b : blocks)
        if (!b) return false;
    Vec2 min = blocks[0]->transform().WorldPosition();
    for (const auto& b : blocks) {
        const Vec2 p = b->transform().WorldPosition();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    }
    // The first block's pivot stands for the whole group, so the blocks should share one.
    const Cell origin = BrickPositionToCoords({min.x, min.y, 0}, blocks[0]->transform().pivot);
    const Vec2 s = GetWorldBrickSize();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Vec2 p = blocks[i]->transform().WorldPosition();
        const Cell c = origin + Cell{RoundHalfEven((p.x - min.x) / s.x), RoundHalfEven((p.y - min.y) / s.y)};
        coords[i] = c;
        if (c.x < 0 || c.y < 0 || c.x >= bricksCount.x || c.y >= bricksCount.y) return false;
        // The grid may differ in size from bricksCount, so its own bounds are tested before it is
        // read.
        if (field.InBounds(c) && field.at(c)) return false;
    }
    return true;
}

bool Base::IsEmptyField() const {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (field(x, y)) return false;
    return true;
}

// With no cells at all, both this and IsEmptyField answer true.
bool Base::IsNoSpaceLeft() const {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (!field(x, y)) return false;
    return true;
}

void Base::ClearField() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            if (NumberedBrick* brick = field(x, y).Get()) ::Destroy(brick->gameObject());
            field(x, y).Reset();
        }
}

// Replacing the grid only drops its references; ClearField is what destroys the bricks.
void Base::CreateField() {
    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
}

void Base::PlaySound(SoundId id) const {
    if (soundCollection) soundCollection->Play(id);
}

void Base::SetSortingOrder(GameObject* obj, bool active) {
    if (!obj) return;
    auto* applier = obj->GetComponent<SortingOrderApplier>();
    if (!applier) applier = obj->AddComponent<SortingOrderApplier>();
    if (active)
        applier->SetSortingOrder(HighlightSortingOrder);
    else
        applier->RemoveSortingOrder();
}

GameObject* Base::InstantiateInCell(const GameObject& original, Cell c) {
    GameObject* go = Instantiate(original, fieldTransform.Get());
    RectTransform& t = go->transform();
    // Both anchors go to the board's lower left, the corner GetBlockAnchoredPosition measures
    // from.
    t.anchorMin = t.anchorMax = {0, 0};
    t.sizeDelta = GetBlockSize();
    t.anchoredPosition = GetBlockAnchoredPosition({float(c.x), float(c.y)});
    return go;
}

// The effect spans three cells each way and lasts one second. No generation is compared here, so a
// completion that belongs to one game should be wrapped in Guard by its caller.
void Base::SpawnDestroyAnimation(Cell coords, Callback onComplete) {
    GameObject* effect = fieldTransform ? Templates::Instantiate(destroyVfx, fieldTransform.Get()) : nullptr;
    if (effect) {
        RectTransform& t = effect->transform();
        t.anchorMin = t.anchorMax = {0, 0};
        t.anchoredPosition = GetBlockAnchoredPosition({float(coords.x), float(coords.y)});
        t.sizeDelta = GetBlockSize() * 3;
    }
    // Without an effect the completion still comes, so a booster run always ends.
    Ref<GameObject> effectRef(effect);
    Helper::DelayedCall(this, 1.f, [effectRef, onComplete = std::move(onComplete)] {
        if (GameObject* fx = effectRef.Get()) ::Destroy(fx);
        if (onComplete) onComplete();
    });
}

// The flag is stored for both values of `active`, so switching the highlight off also stops
// OnClickHighlightedTarget from executing. Undo, the explosion and the line boosters raise the
// whole field; those aimed at a brick raise the bricks one by one.
void Base::HighlightBoosterTarget(BoosterType type, bool active) {
    isBoosterSelected = active;
    boosterType = type;
    switch (type) {
        case BoosterType::Undo:
        case BoosterType::Explosion:
        case BoosterType::ClearHorizontalLine:
        case BoosterType::ClearVerticalLine:
            return HighlightField(active);
        case BoosterType::ClearBlock:
        case BoosterType::ClearNumber:
        case BoosterType::Swap:
            return HighlightBlocks(active);
        case BoosterType::RemoveFigure:
            return HighlightFigures(active);
    }
}

void Base::HighlightField(bool active) {
    SetSortingOrder(fieldTransform.Get(), active);
}

void Base::HighlightBlocks(bool active) {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (NumberedBrick* brick = field(x, y).Get()) SetSortingOrder(brick->gameObject(), active);
}

void Base::OnClickHighlightedTarget(Component* target) {
    if (isBoosterSelected) BoosterExecute(target);
}

void BaseGameController<void>::RecordInput(const ReplayInput& input) {
    if (GameState* state = State()) state->AddReplayInput(input);
}
