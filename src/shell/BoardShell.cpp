#include "shell/BoardShell.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/Helper.h"
#include "board/ThemeSO.h"
#include "boosters/BoosterExecution.h"
#include "boosters/BoostersController.h"
#include "boosters/Undo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/Advertising.h"
#include "shell/BoardCursor.h"
#include "shell/EventManager.h"
#include "shell/GameMenuUI.h"
#include "shell/GameOverPanelUI.h"
#include "shell/GameRegistry.h"
#include "shell/ScreenBlocker.h"

using Base = BaseGameController<void>;

BoardShell::BoardShell(const BoardShell& o) : BaseGameController<void>(o), design(o.design) {}

// An empty path simply means no theme. A failed load is logged and leaves themeSO null, so code
// that reads the theme must allow for null.
void BoardShell::Awake() {
    if (design.themePath.empty()) return;
    themeSO = ThemeSO::Load(design.themePath);
    if (!themeSO) Log::Error("Cannot Load " + design.themePath);
}

void BoardShell::Start() {
    Base::Start();
    // A tutorial's points are not the player's: they never raise the best score.
    if (GameState* state = State())
        state->SetBestScoreGate([self = Ref<BoardShell>(this)] { return !self || !self->InTutorial(); });
    RefreshMenuCaption();
}

void BoardShell::RefreshMenuCaption() {
    const GameState* state = State();
    if (!design.menuPopup || !state) return;
    // A pending lesson starts over whatever the board holds, so there is nothing to continue. After
    // a start a game at its last chance is one resumed there.
    design.menuPopup->SetResumes(!IsTutorialPending() && (state->AtLastChance() || state->Score() > 0 ||
                                                          !state->FieldSaves().empty()));
}

namespace {
std::optional<uint64_t>& NextRoundSeed() {
    static std::optional<uint64_t> seed;
    return seed;
}
}  // namespace

void BoardShell::SetNextRoundSeed(uint64_t seed) {
    NextRoundSeed() = seed;
}

Event<BoardShell&, const GameState&>& BoardShell::RoundEnded() {
    static Event<BoardShell&, const GameState&> event;
    return event;
}

void BoardShell::SeedNewRound() {
    // 53 bits: a seed any reader of the stored JSON keeps exactly.
    uint64_t seed = Random::Draw64() >> 11;
    if (NextRoundSeed()) seed = *std::exchange(NextRoundSeed(), std::nullopt);
    rules_.Seed(seed);
    if (GameState* state = State()) state->BeginRecordedRound(seed);
}

void BoardShell::EndRecordedRound() {
    GameState* state = State();
    if (!state || !state->HasRulesSeed() || state->ReplayInputs().empty()) return;
    state->SetRulesDraws(rules_.Draws());
    RoundEnded().Invoke(*this, *state);
    // Told once: a second end of the same round (a restart after the game-over panel) is none.
    state->ForgetRecordedRound();
}

void BoardShell::StartGame() {
    gameOverPending_ = false;
    round_.Resume();
    PrepareStart();
    GameState* state = State();
    if (IsTutorialPending()) {
        // A lesson's round is no round of the player's: nothing of it is recorded.
        rules_.Seed(Random::Draw64());
        if (state) state->ForgetRecordedRound();
        ResetScore();
        BeginTutorialIfPending();
        return;
    }
    // A resumed round draws on where it stopped; one stored by an older build starts a new stream.
    // An undo starts the same round again on this board: its stream is already where it should be.
    if (state && state->HasRulesSeed()) {
        if (rules_.SeedValue() != state->RulesSeed() || rules_.Draws() < state->RulesDraws())
            rules_.Restore(state->RulesSeed(), state->RulesDraws());
    } else {
        rules_.Seed(Random::Draw64());
    }
    // A game over comes back only from its last chance, offer and all; one that went past it (or
    // was restarted) is over, and a fresh game is dealt.
    if ((!state || !state->IsGameOver() || state->AtLastChance()) && LoadGame()) {
        const bool stuck = IsStuck();
        if (!state || !state->IsGameOver() || stuck) {
            if (stuck) TestGameOver();
            return;
        }
        // Stored at its last chance yet no longer stuck here: nothing to offer.
        ResetBoard();
    }
    // Whatever round the stored game was in is over once a fresh game is dealt over it.
    FinishRound();
    EndRecordedRound();
    ResetScore();
    SeedNewRound();
    DealNewGame();
    SaveGame();
}

void BoardShell::ResetScore() {
    if (GameState* state = State()) {
        state->SetScore(0);
        state->SetIsGameOver(false);
        state->SetAtLastChance(false);
    }
}

void BoardShell::SaveGame() {
    GameState* state = State();
    if (!state) return;
    WriteState();
    state->SetRulesDraws(rules_.Draws());
    PlayerProgress::Current().SaveGameState(name());
}

void BoardShell::CheckGameOver() {
    GameState* state = State();
    if (!state) return;
    if (!InTutorial()) {
        const GameRow* row = GameRegistry::Find(name());
        round_.CountMove(state->Round(), row && row->highestPiece ? HighestPiece() : 0);
    }
    TestGameOver();
}

void BoardShell::TestGameOver() {
    GameState* state = State();
    if (!state) return;
    const bool over = IsStuck();
    state->SetIsGameOver(over);
    state->SetAtLastChance(over);
    if (over && !WritesBoardAtGameOver()) {
        state->SetRulesDraws(rules_.Draws());
        PlayerProgress::Current().SaveGameState(name());
    } else
        SaveGame();
    if (!over) return;
    const float delay = GameOverDelay();
    if (delay <= 0.f) {
        OnGameOver();
        return;
    }
    if (gameOverPending_) return;
    gameOverPending_ = true;
    Helper::DelayedCall(this, delay, Guard([this] {
                            gameOverPending_ = false;
                            if (const GameState* s = State(); s && s->IsGameOver()) OnGameOver();
                        }));
}

bool BoardShell::FinishRound() {
    GameState* state = State();
    if (!state || InTutorial()) return false;
    return RoundTracker::Finish(name(), state->Round(), state->Score(),
                                IsNewBest(state->Score(), state->TopScore()));
}

int64_t BoardShell::HighestPiece() const {
    const std::vector<int64_t> numbers = FieldNumbers();
    return numbers.empty() ? 0 : std::max<int64_t>(0, *std::max_element(numbers.begin(), numbers.end()));
}

void BoardShell::OnEnable() {
    RulesRandom::Bind(&rules_);
    Ref<BoardShell> self(this);
    round_.Resume();
    // What a round bought and earned is counted while its board is on screen.
    boosterConnection_ = BoostersController::Instance().BoosterProceeded.Subscribe(
        [self](const BoosterPreset&, bool succeeded) {
            if (!self || !succeeded || self->InTutorial()) return;
            if (GameState* state = self->State()) RoundTracker::CountBooster(state->Round());
        });
    PlayerProgress& progress = PlayerProgress::Current();
    lastBalance_ = progress.Diamons();
    diamondConnection_ = progress.DataUpdatedEvent.Subscribe([self] {
        if (!self) return;
        const int64_t balance = PlayerProgress::Current().Diamons();
        const int64_t earned = balance - std::exchange(self->lastBalance_, balance);
        if (self->InTutorial()) return;
        if (GameState* state = self->State()) RoundTracker::CountDiamonds(state->Round(), earned);
    });
    showMenuConnection = EventManager::ShowGameMenu.Subscribe([self] {
        if (!self) return;
        self->RefreshMenuCaption();
        self->ShowMenu();
    });
    restartConnection = EventManager::RestartGame.Subscribe([self] {
        if (self) self->RestartGame();
    });
    endGameConnection = EventManager::EndGame.Subscribe([self] {
        if (self) self->EndGame();
    });
}

void BoardShell::OnDisable() {
    RulesRandom::Unbind(&rules_);
    boosterConnection_.Disconnect();
    diamondConnection_.Disconnect();
    showMenuConnection.Disconnect();
    restartConnection.Disconnect();
    endGameConnection.Disconnect();
}

void BoardShell::BuildBoard() {
    ShowMenu();
    // Every board asks for the banner again when a booster ends, whatever its own reaction is.
    BoosterRow::Reactions reactions = BoosterReactions();
    // The capture takes the board's own reaction out before the wrapper replaces it. That reaction
    // may be null, as it is by default, hence the test.
    reactions.onDeselected = [own = std::move(reactions.onDeselected)] {
        Advertising::ShowBannerAds();
        if (own) own();
    };
    design.boosterRow.Attach(*this, std::move(reactions));
    CreateField();
    // Added only when missing, so a cursor already on the object keeps its settings.
    if (!GetComponent<BoardCursor>()) gameObject()->AddComponent<BoardCursor>();
}

BoosterRow::Reactions BoardShell::BoosterReactions() {
    return {
        .canSelect = nullptr,
        .onCannotPay = nullptr,
        .onArmed = nullptr,
        .onDeselected = nullptr,
        .onCancelled = [this] { TestGameOver(); },
        .onProceeded = nullptr,
        .onLastChanceClosed = [this] { ShowGameOverPanel(); },
    };
}

void BoardShell::BoosterExecute(Component* target) {
    BoosterExecution::Execute(*this, target);
}

void BoardShell::ShowMenu() {
    if (design.menuPopup) design.menuPopup->Show(nullptr, false);
}

void BoardShell::RestartGame() {
    EndRecordedRound();
    FinishRound();
    Base::RestartGame();
    RebuildBehindFade();
}

void BoardShell::EndGame() {
    EndRecordedRound();
    FinishRound();
    Base::RestartGame();
    ShowMenu();
    Ref<BoardShell> self(this);
    Helper::DelayedCall(this, 0.1f, [self] {
        if (self) self->NewGameOnBoard();
    });
}

void BoardShell::NewGameOnBoard() {
    ResetBoard();
    if (GameState* state = State()) state->SetScore(0);
    BeginGame();
    RefreshMenuCaption();
    Advertising::ShowBannerAds();
}

void BoardShell::RebuildBehindFade() {
    Ref<BoardShell> self(this);
    auto rebuild = [self] {
        if (!self) return;
        self->NewGameOnBoard();
        // The blocker is looked up again when the delay ends, because it may have gone since the
        // fade began.
        Helper::DelayedCall(self.Get(), 0.1f, [] {
            if (ScreenBlocker* blocker = ScreenBlocker::Instance()) blocker->FadeOut(0.2f);
        });
    };
    if (ScreenBlocker* blocker = ScreenBlocker::Instance())
        blocker->FadeIn(rebuild);
    else
        rebuild();
}

void BoardShell::OnGameOver() {
    Base::OnGameOver();
    design.boosterRow.ShowLastChance();
}

void BoardShell::ShowGameOverPanel() {
    if (design.showsInterstitial) ShowInterstitial();
    GameState* state = State();
    // The round ends here; its record goes to the writer before the state that closes it.
    const bool ended = FinishRound();
    if (state && (state->AtLastChance() || ended)) {
        // The offer was declined: a relaunch from here deals a fresh game.
        state->SetAtLastChance(false);
        if (!InTutorial()) EndRecordedRound();
        PlayerProgress::Current().SaveGameState(name());
    }
    if (!design.gameOverPanelUI || !state) return;
    design.gameOverPanelUI->Show(!InTutorial() && IsNewBest(state->Score(), state->TopScore()), nullptr);
}

void BoardShell::ShowInterstitial() {
    Advertising::ShowInterstitialAds("");
}

void BoardShell::ControlUnNeedUIsInTutorial(bool active) {
    for (const Ref<GameObject>& go : {design.bestScoreBar, design.diamonBar, design.boosterRow.watchAdsGroup,
                                      design.boosterRow.boosterHolderTransform})
        if (go) go->SetActive(active);
}

bool BoardShell::IsTutorialPending() const {
    const BoardTutorial* tutorial = design.tutorialManager.Get();
    return tutorial && !tutorial->IsTutorialCompleted();
}

bool BoardShell::InTutorial() const {
    const BoardTutorial* tutorial = design.tutorialManager.Get();
    return tutorial && tutorial->InTutorial();
}

bool BoardShell::BeginTutorialIfPending() {
    if (!IsTutorialPending()) return false;
    design.tutorialManager->BeginTutorial();
    return true;
}

// Scales field units to world units and measures from the field's corner 0. With a local block of
// 100, a world brick of 50, pivot 0.5, anchored x 150 and the corner at x 10, the left edge is 10
// + (150 - 50) * 0.5 = 60 and the width 50.
Rect BoardShell::KeyCellRect(Cell c) const {
    if (!fieldTransform) return {};
    const Vec2 local = GetBlockSize();
    const Vec2 world = GetWorldBrickSize();
    const Vec2 pivot = brickTemplate ? brickTemplate->transform().pivot : Vec2{0.5f, 0.5f};
    const Vec2 anchored = GetBlockAnchoredPosition({float(c.x), float(c.y)});
    // A zero block size gives a factor of 0 instead of a division by zero.
    const Vec2 k{local.x ? world.x / local.x : 0, local.y ? world.y / local.y : 0};
    const Vec2 c0 = fieldTransform->transform().WorldCorners()[0];
    return {c0.x + (anchored.x - local.x * pivot.x) * k.x, c0.y + (anchored.y - local.y * pivot.y) * k.y,
            world.x, world.y};
}

Component* BoardShell::KeyTargetAt(Cell c) const {
    return field.InBounds(c) ? field.at(c).Get() : nullptr;
}

void BoardShell::OnKeyAct(Cell c) {
    if (!isBoosterSelected) {
        OnKeyPlay(c);
        return;
    }
    // On an empty or out-of-range cell the key does nothing: the booster stays armed and OnKeyPlay
    // is not called.
    if (Component* target = KeyTargetAt(c)) OnClickHighlightedTarget(target);
}

void BoardShell::ApplyReplayInput(const ReplayInput& in) {
    using K = ReplayInputKind;
    // Every input starts from an empty hand: nothing held, no booster armed.
    OnKeyPutBack();
    design.boosterRow.Cancel();
    switch (in.kind) {
        case K::Act:
            OnKeyAct({in.a, in.b});
            return;
        case K::Drop:
            if (OnKeyPick(in.a, {in.b, in.c})) OnKeyAct({in.b, in.c});
            return;
        case K::Path: {
            // A first tap that already made a move (a drop on a board of one piece) is no path.
            const size_t before = State() ? State()->ReplayInputs().size() : 0;
            OnKeyAct({in.a, in.b});
            if (!State() || State()->ReplayInputs().size() == before) OnKeyAct({in.c, in.d});
            return;
        }
        case K::Booster:
        case K::BoosterSlot:
        case K::Swap:
            break;
    }
    const BoosterType type = in.kind == K::Swap ? BoosterType::Swap : BoosterType(in.a);
    const BoosterPreset* preset = nullptr;
    for (const BoosterPreset& p : design.boosterRow.boosterPresets)
        if (p.Type == type) preset = &p;
    if (!preset || !design.boosterRow.OnBoosterSelected(*preset)) return;
    if (in.kind == K::Swap) {
        OnKeyAct({in.a, in.b});
        OnKeyAct({in.c, in.d});
    } else if (in.kind == K::BoosterSlot) {
        OnKeyPick(in.b, {0, 0});
    } else if (in.b < 0) {
        // Undo acts on no cell: any tap while it is armed runs it.
        OnClickHighlightedTarget(nullptr);
    } else {
        OnKeyAct({in.b, in.c});
    }
}

bool BoardShell::ShowPosition(const std::string& stateText) {
    GameState* state = State();
    if (!state || !state->FromJsonText(stateText, nullptr)) return false;
    if (state->HasRulesSeed()) rules_.Restore(state->RulesSeed(), state->RulesDraws());
    // As an undo rebuilds the board from its state.
    Undo::ClearGame(field);
    OnClearGame();
    BeginGame();
    return true;
}

bool BoardShell::OnKeyCancelBooster() {
    return design.boosterRow.Cancel();
}

BoardCursor* BoardShell::Cursor() const {
    return GetComponent<BoardCursor>();
}
