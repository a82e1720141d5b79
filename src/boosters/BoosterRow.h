// The booster wiring every board shares: the row of booster buttons, arming a booster (blocker
// panel, raised targets), deselecting it after an execution or a cancel, and the last-chance
// panel at game over. A board holds one as a designer field and states only its deviations.
//
// Use in a game controller:
//
//   class GameController_Make10 : public BaseGameController<GameStateMake10> {
//   public:
//       BoosterRow boosterRow;  // content fills it: BoosterContent::BuildBoosterRow(...)
//   protected:
//       void BuildBoard() override {
//           boosterRow.Attach(*this, {
//               .onCancelled = [this] { CheckGameOverLater(); },             // blocker panel closed
//               .onProceeded = [this](bool) { CheckGameOverLater(); },      // after an execution
//               .onLastChanceClosed = [this] { ShowGameOverPanel(); },      // the game really ends
//           });
//       }
//       void OnGameOver() override { BaseGameController::OnGameOver(); boosterRow.ShowLastChance(); }
//       void OnBoostersComplete() override { BaseGameController::OnBoostersComplete(); CheckGameOver(); }
//   };
//
// Taps: hand every brick, background cell and figure to the board while a booster is armed,
// e.g. BoosterExecution::RouteTaps(*this, *brick) when a brick is made (or forward them from
// your own click handler to OnClickHighlightedTarget). An offer with RemoveFigure needs the
// figure slots routed too. Reactions run only while the board is alive. The banner advertisement
// goes in `onDeselected`. What the row does by itself:
//   - a booster that cannot act on the board as it is (`whyCannotAct`; by default undo with
//     nothing to take back and the board boosters on an empty board) is shown dimmed, and
//     pressing it says why instead of arming it.
//   - selecting: ignored while a booster runs and when `canSelect` says no; the preset becomes
//     current; when the player can pay, the blocker panel shows it,
//     the targets are raised and the watch-ad group (and, with hideHolderWhileArmed, the row) is
//     hidden; otherwise `onCannotPay`.
//   - a choice in the last-chance panel arms the same way; if it cannot be armed the panel comes
//     back, so a finished board is never left without a way on.
//   - after an execution: hides the last-chance panel when the booster succeeded, deselects,
//     then `onProceeded(succeed)`. After a cancel: deselects, then `onCancelled`.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "boosters/BoosterBlockerPanelUI.h"
#include "boosters/BoosterButtonUI.h"
#include "boosters/BoosterPreset.h"
#include "boosters/LastChancePanelUI.h"
#include "engine/Event.h"
#include "engine/Tween.h"

template <typename TGameState>
class BaseGameController;

class BoosterRow {
  public:
    using Board = BaseGameController<void>;

    struct Reactions {
        std::function<bool()> canSelect;  // e.g. not while a move animates
        // Why a booster of the type cannot act now, "" when it can; replaces the shared test.
        std::function<std::string(BoosterType)> whyCannotAct;
        std::function<void()> onCannotPay;
        std::function<void()> onArmed;
        std::function<void()> onDeselected;  // e.g. the banner advertisement again
        std::function<void()> onCancelled;   // usually the game-over test
        std::function<void(bool succeed)> onProceeded;
        std::function<void()> onLastChanceClosed;  // interstitial, then the game-over panel
    };

    // Designer fields (content sets them on the board template; copies keep them).
    std::vector<BoosterPreset> boosterPresets;
    Ref<GameObject> boosterHolderTransform;
    Ref<GameObject> boosterButtonTemplate;  // null: the "Boosters/BoosterButton" template
    Ref<BoosterBlockerPanelUI> boosterBlockerPanel;
    Ref<LastChancePanelUI> lastChancePanel;
    Ref<GameObject> watchAdsGroup;
    bool hideHolderWhileArmed = false;

    BoosterRow() = default;
    // Designer fields only: a copy is not attached and has no buttons.
    BoosterRow(const BoosterRow& o);
    BoosterRow& operator=(const BoosterRow&) = delete;

    // Makes the buttons and subscribes everything; call once, when the board starts.
    void Attach(Board& board, Reactions reactions = {});
    // True when the booster was armed.
    bool OnBoosterSelected(const BoosterPreset& preset);
    void DeselectBooster();
    // Cancels an armed booster as the blocker panel's close button does; false when none is armed.
    bool Cancel();
    // At game over: the last-chance panel (or, without one, the game ends at once).
    void ShowLastChance();

    // Why a booster of the type cannot act on the board now, "" when it can.
    std::string WhyCannotAct(BoosterType type) const;
    // The shared test: undo needs a move to take back, the board boosters something on the board.
    static std::string WhyCannotActOn(const Board& board, BoosterType type);
    static constexpr const char* kNothingToUndo = "Nothing to undo yet";
    static constexpr const char* kNothingToClear = "Nothing on the board yet";
    static constexpr const char* kNothingToSwap = "Nothing to swap yet";

    bool IsArmed() const { return armed; }
    const std::vector<Ref<BoosterButtonUI>>& Buttons() const { return buttons; }
    // A booster the player cannot pay for: the watch-ad group, when on show, nods.
    void PointToDiamonds();

  private:
    void OnCloseBoosterPopup();
    void OnBoosterProceeded(bool succeed);
    void OnLastChanceSelected(const BoosterPreset& preset);
    void OnLastChanceClosed();
    BoosterButtonUI* MakeButton();
    void ShowSideUi(bool visible);

    Ref<Board> board;
    Reactions reactions;
    std::vector<Ref<BoosterButtonUI>> buttons;
    bool armed = false;
    BoosterType armedType = BoosterType::Undo;
    ConnectionBag connections;
    Tween nod;
};
