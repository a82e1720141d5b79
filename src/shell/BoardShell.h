// What every board shares above the board framework: the start menu, the game-over and
// last-chance panels, the booster row, the best-score and diamond bars, the theme and the
// tutorial as one designer value; the event hub's commands; one lifecycle (the start of a game,
// its save and the end of every turn), whose steps the games answer through hooks; restart and
// end behind the fade; the step from a declined last chance to the game-over panel; the side UI
// hidden in tutorials; and the key layer's defaults. Games derive from BaseGameController<TState>
// (shell/BaseGameController.h).
#pragma once
#include <memory>
#include <string>

#include "board/BaseGameController.h"
#include "engine/RandomStream.h"
class ThemeSO;
#include "boosters/BoosterRow.h"
#include "history/RoundTracker.h"
#include "shell/BoardKeys.h"
#include "shell/BoardTutorial.h"

class BoardCursor;
class GameMenuUI;
class GameOverPanelUI;

class BoardShell : public BaseGameController<void>, public BoardKeys {
  public:
    // The designer's fields every board has, copied as one value.
    struct Design {
        Ref<GameMenuUI> menuPopup;
        Ref<GameOverPanelUI> gameOverPanelUI;
        Ref<GameObject> bestScoreBar;
        Ref<GameObject> diamonBar;
        // Booster buttons, blocker panel, last-chance panel and the watch-ad group.
        BoosterRow boosterRow;
        std::string themePath;
        // Whether declining the last chance asks for an interstitial first (ColorRings: no).
        bool showsInterstitial = true;
        // Optional; a board without a tutorial plays at once.
        Ref<BoardTutorial> tutorialManager;
    };

    Design design;
    std::shared_ptr<const ThemeSO> themeSO;

    BoardShell() = default;
    // Designer data only: a copy has no board, state, theme or subscriptions.
    BoardShell(const BoardShell& o);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Resets and saves the state, then deals a fresh game behind the fade.
    void RestartGame() override;
    // The game-over event, then the last-chance panel.
    void OnGameOver() override;
    // The event hub's ShowGameMenu: the start menu, without animation.
    virtual void ShowMenu();
    // Back to the game's menu with a fresh game behind it.
    virtual void EndGame();
    // The one start of every game: PrepareStart drops what the last game left; then a pending
    // lesson begins over a zeroed score, or LoadGame resumes the stored game, or DealNewGame deals a
    // fresh one over a zeroed score and it is saved. A game stored as over resumes only while its
    // board is still stuck: it comes back at the last chance; one that can still move was ended
    // and a fresh game is dealt.
    void StartGame() override;
    // WriteState copies the board into the state, then the state is stored.
    void SaveGame() override;
    // The end of every turn: with no move left (IsStuck) the state is marked over and stored, and
    // OnGameOver follows (after GameOverDelay); otherwise the mark is cleared and the game saved.
    virtual void CheckGameOver();
    // Rebuilds the board from the stored state, one stored as over too; false when it holds no game
    // to resume (it may have spawned bricks by then: the fresh deal goes over them).
    virtual bool LoadGame() { return false; }
    // The player declined the last chance: the interstitial (when the board shows one), then the
    // game-over panel, flagged as a new best when the score is the best score.
    virtual void ShowGameOverPanel();
    // A new best: the game's score is the best score, and above zero (a game that scored nothing
    // never celebrates). Nothing but the state is needed, so it holds across a relaunch.
    static bool IsNewBest(int64_t score, int64_t topScore) { return score > 0 && score == topScore; }
    // Where the advertising service's interstitial is asked for.
    virtual void ShowInterstitial();

    // The common booster execution.
    void BoosterExecute(Component* target) override;

    void OnBoosterSelected(const BoosterPreset& preset) { design.boosterRow.OnBoosterSelected(preset); }
    void DeselectBooster() { design.boosterRow.DeselectBooster(); }

    // Tutorial hooks: the best-score bar, the diamond bar, the watch-ad group and the booster row
    // hidden or shown, each when present.
    void ControlUnNeedUIsInTutorial(bool active);
    bool IsTutorialPending() const;
    bool InTutorial() const;
    // Begins the tutorial when one is pending; true when it began.
    bool BeginTutorialIfPending();

    // The key layer: the board's cells, the outline over a cell, and booster targets by key.
    Cell KeyGridSize() const override { return bricksCount; }
    Rect KeyCellRect(Cell c) const override;
    // Hands the cell's target to an armed booster; otherwise OnKeyPlay.
    void OnKeyAct(Cell c) override;
    bool OnKeyCancelBooster() override;
    BoardCursor* Cursor() const;

    // Replays. The next fresh deal of any board uses `seed` (once) instead of a new one.
    static void SetNextRoundSeed(uint64_t seed);
    // Plays one recorded input through the key layer, as a player on the keys would; the rules
    // record it again when they take it, which is how a replay knows it was allowed.
    virtual void ApplyReplayInput(const ReplayInput& input);
    // A move, a booster or a deal is still playing out.
    virtual bool IsMoveRunning() const { return isProcessingBooster; }
    const RandomStream& RulesStream() const { return rules_; }
    // Puts the board back at a position a replay took (its stored text), rules stream and all;
    // false when the text is no state of this board.
    bool ShowPosition(const std::string& stateText);
    // Raised when a recorded round ends: at the game-over panel, or when a started game is
    // restarted or left for a fresh one. The state is the round's last.
    static Event<BoardShell&, const GameState&>& RoundEnded();
    // The value of the highest piece on the board, recorded with each round of a game whose
    // registry row names its pieces (GameRow::highestPiece); by default the highest number on it.
    virtual int64_t HighestPiece() const;

  protected:
    // Shows the menu, attaches the booster row with BoosterReactions and creates the field.
    void BuildBoard() override;
    // How this board answers its booster row; by default a cancel re-tests for game over and a
    // declined last chance shows the game-over panel.
    virtual BoosterRow::Reactions BoosterReactions();
    // Enter / Space on a cell while no booster is armed.
    virtual void OnKeyPlay(Cell c) {}
    // What an armed booster gets when Enter is pressed on a cell: by default its brick.
    virtual Component* KeyTargetAt(Cell c) const;
    // What a game answers in StartGame, SaveGame and CheckGameOver. A small game needs only
    // DealNewGame, LoadGame, WriteState and IsStuck.

    // Drops the previous game's leftovers (flags, tray slots) before any start, a lesson's included.
    virtual void PrepareStart() {}
    // A fresh game on the board; the score is zeroed before it and the game saved after it.
    virtual void DealNewGame() {}
    // The board's own copy into the state (the state is stored after it).
    virtual void WriteState() {}
    // No move is left: the game is over.
    virtual bool IsStuck() { return false; }
    // Whether the board is copied into the state when the game ends, or the state is stored as the
    // last turn left it.
    virtual bool WritesBoardAtGameOver() const { return true; }
    // Seconds from the end of the game to OnGameOver; a rescue in between keeps the game going.
    virtual float GameOverDelay() const { return 0.f; }
    // Score 0 and not over: a fresh game's or a lesson's start.
    virtual void ResetScore();

    // Covers the screen, deals a fresh game behind the cover, then uncovers it.
    void RebuildBehindFade();
    void NewGameOnBoard();

  private:
    // The game-over test; a turn of the player's is counted in the round first.
    void TestGameOver();
    // Ends the round under way (recorded when a move was made in it); true when one was open.
    bool FinishRound();
    ScopedConnection boosterConnection_, diamondConnection_;
    RoundTracker round_;
    int64_t lastBalance_ = 0;

    // The start menu offers to continue when the game underneath has moves or points in it and no
    // lesson is pending.
    void RefreshMenuCaption();
    // A fresh round's seed goes into the state and the rules stream.
    void SeedNewRound();
    void EndRecordedRound();
    RandomStream rules_;
    ScopedConnection showMenuConnection, restartConnection, endGameConnection;
    bool gameOverPending_ = false;
};
