// The lines of ColorRings: finding the completed ones after a drop, scoring and clearing them,
// the streaks over them, the diamond reward for two or more, and the next piece after the show.
#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "board/Helper.h"
#include "board/ThemeSO.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "games/colorrings/GameController_ColorRings.h"
#include "games/colorrings/LineVFX.h"
#include "vfx/VfxManager.h"

namespace {
constexpr float kFlightTime = 0.6f;
constexpr float kFlightStagger = 0.07f;
constexpr int kMostFlyingDiamonds = 6;
}  // namespace

void GameController_ColorRings::CheckLines() {
    ringLineList.clear();
    const ColorRingsRules::Board board = Board();
    for (const std::vector<Cell>& line : ColorRingsRules::AllLines(bricksCount.x, bricksCount.y))
        if (!line.empty()) CheckLine(ColorRingsRules::Colors(board.at(line[0])), line);
    if (ringLineList.empty()) {
        if (!IsTutorialPending()) SpawnNextRing();
        SaveGame();
        return;
    }
    const Vec2 origin = currentRing ? currentRing->Position() : Vec2{540, 960};
    const int lines = int(ringLineList.size());
    CountScore();
    // The next piece is decided with the move, on the board as the clear leaves it, and stored at
    // once: a stop during the lines' animation comes back with it, not with the piece just placed.
    decidedNext_.reset();
    if (!IsTutorialPending()) {
        GetProbabilities();
        decidedNext_ = ColorRingsRules::NextPiece(Board(), colorsIndexes, probabilities);
        gameState->SetNextRings({(*decidedNext_)[0], (*decidedNext_)[1]});
    }
    ++pendingClears;
    StartCoroutine(DrawLines(Generation(), lines, origin));
}

void GameController_ColorRings::CheckLine(const std::vector<int>& candidates, const std::vector<Cell>& line) {
    if (candidates.empty()) return;
    const ColorRingsRules::Board board = Board();
    std::vector<int> completing;
    for (int color : candidates) {
        // Big or middle ring, in any mix.
        bool everywhere = true;
        for (Cell c : line) {
            const Places& p = board.at(c);
            everywhere = everywhere && (p[0] == color || p[1] == color);
        }
        if (everywhere) completing.push_back(color);
    }
    if (completing.empty()) return;
    RingsLine found;
    for (Cell c : line) found.ringControllerList.emplace_back(CellAt(c));
    found.colorCodeList = std::move(completing);
    ringLineList.push_back(std::move(found));
}

void GameController_ColorRings::CountScore() {
    int rings = 0;
    for (const RingsLine& line : ringLineList)
        for (int color : line.colorCodeList)
            for (const Ref<RingsController>& ref : line.ringControllerList) {
                RingsController* cell = ref.Get();
                if (!cell) continue;
                // Counted as the cell is now: a ring cleared by an earlier line is gone already.
                const int held = int(std::count(cell->colorStates.begin(), cell->colorStates.end(), color));
                if (cell->ClearColors(color)) rings += held;
            }
    gameState->AddScore(ColorRingsRules::Score(rings, int(ringLineList.size())));
    OnScoreUpdate();
}

Routine GameController_ColorRings::DrawLines(unsigned generation, int lines, Vec2 origin) {
    const std::vector<RingsLine> shown = ringLineList;
    co_await WaitForSeconds{kLinesDelay};
    if (generation != Generation()) co_return;
    for (const RingsLine& line : shown) CreateLine(line);
    PlaySound(SoundId::Merging);
    co_await WaitForSeconds{kAfterLinesDelay};
    if (generation != Generation()) co_return;
    if (pendingClears > 0) --pendingClears;
    if (lines > 1) SpawnDiamonsReward(lines, origin);
    if (!IsTutorialPending()) SpawnNextRing(std::exchange(decidedNext_, std::nullopt));
    SaveGame();
}

void GameController_ColorRings::CreateLine(const RingsLine& line) {
    if (!lineParent || line.ringControllerList.empty() || line.colorCodeList.empty()) return;
    const RingsController* first = line.ringControllerList.front().Get();
    const RingsController* last = line.ringControllerList.back().Get();
    const size_t middleIndex = line.ringControllerList.size() > 1 ? 1 : 0;
    const RingsController* middle = line.ringControllerList[middleIndex].Get();
    if (!first || !last || !middle) return;
    GameObject* fx = Templates::Instantiate(kLineVfx, lineParent.Get());
    if (!fx) return;
    RectTransform& t = fx->transform();
    t.SetWorldPosition(middle->Position());
    // Its up direction runs from the line's first cell to its last.
    const Vec2 d = last->Position() - first->Position();
    t.localRotation = std::atan2(-d.x, d.y) * 57.29578f;
    const Vec2 board = fieldTransform ? fieldTransform->transform().Size() : Vec2{0, 0};
    t.sizeDelta = {t.sizeDelta.x, std::sqrt(board.x * board.x + board.y * board.y)};
    if (auto* vfx = fx->GetComponent<LineVFX>()) {
        const int color = line.colorCodeList.front();
        if (themeSO && color >= 0 && size_t(color) < themeSO->blockColors.size())
            vfx->SetColor(themeSO->blockColors[size_t(color)]);
        vfx->Play();
    }
    ::Destroy(fx, LineVFX::kLifeTime);
}

void GameController_ColorRings::SpawnDiamonsReward(int amount, Vec2 worldPosition) {
    // The effects take offsets from the middle of the canvas.
    const Vec2 position = worldPosition - Vec2{540, 960};
    if (VfxManager* vfx = VfxManager::Instance())
        vfx->SpawnInformationVfx(std::to_string(amount) + " Lines", position, nullptr);
    Ref<GameController_ColorRings> self(this);
    Helper::DelayedCall(this, kRewardDelay, [self, amount, position, worldPosition] {
        if (!self) return;
        const float pitch = ColorRingsRules::CollectPitch(amount);
        // The effect credits the diamonds and plays the collect sound at this board's pitch;
        // without it the credit and the sound still come.
        if (VfxManager* vfx = VfxManager::Instance()) {
            vfx->SpawnDiamonsVfx(amount, position, nullptr, pitch);
        } else {
            if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundId::CollectDiamon, pitch);
            PlayerProgress::Current().AddDiamons(amount);
        }
        self->FlyDiamonds(amount, worldPosition);
    });
}

void GameController_ColorRings::FlyDiamonds(int amount, Vec2 worldPosition) {
    GameObject* parent = flightParent.Get();
    GameObject* counter = design.diamonBar.Get();
    if (!diamondFlightTemplate || !parent || !counter) return;
    const auto corners = counter->transform().WorldCorners();
    const Vec2 goal = (corners[0] + corners[2]) * 0.5f;
    const int count = std::min(amount, kMostFlyingDiamonds);
    for (int i = 0; i < count; ++i) {
        GameObject* diamond = Instantiate(*diamondFlightTemplate, parent);
        diamond->SetActive(true);
        RectTransform& t = diamond->transform();
        // Fanned out around the cell, then drawn in to the counter one after another.
        const float angle = 6.2831853f * float(i) / float(std::max(count, 1));
        t.SetWorldPosition(worldPosition + Vec2{std::cos(angle), std::sin(angle)} * 70.f);
        t.localScale = {0.6f, 0.6f, 1};
        Sequence s;
        s.Append(DOScale(t, 1.f, 0.15f).SetEase(Ease::OutBack));
        s.AppendInterval(kFlightStagger * float(i));
        s.Append(DOWorldMove(t, goal, kFlightTime).SetEase(Ease::InCubic));
        s.Join(DOScale(t, 0.5f, kFlightTime).SetEase(Ease::InQuad));
        Ref<GameObject> counterRef(counter);
        const bool lastOne = i == count - 1;
        s.AppendCallback([diamond = Ref<GameObject>(diamond), counterRef, lastOne] {
            if (GameObject* d = diamond.Get()) ::Destroy(d);
            if (lastOne && counterRef) DOPunchScale(counterRef->transform(), {0.18f, 0.18f, 0}, 0.3f);
        });
        s.SetLink(diamond);
    }
}
