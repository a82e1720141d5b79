#include "shell/BoardShell.h"

#include <algorithm>
#include <utility>

#include "board/Helper.h"
#include "board/ThemeSO.h"
#include "boosters/BoosterExecution.h"
#include "boosters/BoostersController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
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

void BoardShell::StartGame() {
    gameOverPending_ = false;
    round_.Resume();
    PrepareStart();
    if (IsTutorialPending()) {
        ResetScore();
        BeginTutorialIfPending();
        return;
    }
    // A game over comes back only from its last chance, offer and all; one that went past it (or
    // was restarted) is over, and a fresh game is dealt.
    const GameState* state = State();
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
    ResetScore();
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
    if (!State()) return;
    WriteState();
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
    if (over && !WritesBoardAtGameOver())
        PlayerProgress::Current().SaveGameState(name());
    else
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
    reactions.onDeselected = [own = std::move(reactions.onDeselected)] {
        Advertising::ShowBannerAds();
        if (own) own();
    };
    design.boosterRow.Attach(*this, std::move(reactions));
    CreateField();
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
    FinishRound();
    Base::RestartGame();
    RebuildBehindFade();
}

void BoardShell::EndGame() {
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

Rect BoardShell::KeyCellRect(Cell c) const {
    if (!fieldTransform) return {};
    const Vec2 local = GetBlockSize();
    const Vec2 world = GetWorldBrickSize();
    const Vec2 pivot = brickTemplate ? brickTemplate->transform().pivot : Vec2{0.5f, 0.5f};
    const Vec2 anchored = GetBlockAnchoredPosition({float(c.x), float(c.y)});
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
    if (Component* target = KeyTargetAt(c)) OnClickHighlightedTarget(target);
}

bool BoardShell::OnKeyCancelBooster() {
    return design.boosterRow.Cancel();
}

BoardCursor* BoardShell::Cursor() const {
    return GetComponent<BoardCursor>();
}
