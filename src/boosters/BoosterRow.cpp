/*
 * Turns a list of booster presets into buttons and carries one booster at a time from press to
 * outcome. Attach wires the row, the blocker panel and the last-chance panel; until it has run,
 * board is null and a selection is refused. A press reaches OnBoosterSelected, which sets armed,
 * and that flag decides which board answers the shared BoosterProceeded event. Cancel and
 * OnBoosterProceeded both leave the armed state through DeselectBooster, then call their own
 * reaction.
 */
#include "boosters/BoosterRow.h"

#include <algorithm>

#include "board/BaseGameController.h"
#include "boosters/BoostersController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"

namespace {
constexpr float kBannerGap = 12;  // world units between the armed booster's banner and the board

// Calling an empty std::function throws, and a board may leave its reactions unset.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}
}  // namespace

// A new designer field must be added to this list too, or copies of a board template lose its
// value.
BoosterRow::BoosterRow(const BoosterRow& o)
    : boosterPresets(o.boosterPresets),
      boosterHolderTransform(o.boosterHolderTransform),
      boosterButtonTemplate(o.boosterButtonTemplate),
      boosterBlockerPanel(o.boosterBlockerPanel),
      lastChancePanel(o.lastChancePanel),
      watchAdsGroup(o.watchAdsGroup),
      hideHolderWhileArmed(o.hideHolderWhileArmed) {}

void BoosterRow::Attach(Board& b, Reactions r) {
    board = &b;
    reactions = std::move(r);
    connections.Clear();
    Ref<Board> alive(&b);
    // The row lives inside its board, so `this` is valid exactly while the board is.
    BoosterRow* row = this;
    for (const BoosterPreset& preset : boosterPresets) {
        BoosterButtonUI* button = MakeButton();
        // The holder and template are the same for each preset, so one failure would only repeat;
        // the panels below are still wired.
        if (!button) break;
        button->Initialize(preset);
        button->whyUnavailable = [alive, row, type = preset.Type] {
            return alive ? row->WhyCannotAct(type) : std::string();
        };
        connections.Add(button->OnBoosterSelected.Subscribe([alive, row](const BoosterPreset& chosen) {
            if (alive) row->OnBoosterSelected(chosen);
        }));
        buttons.emplace_back(button);
    }
    if (BoosterBlockerPanelUI* panel = boosterBlockerPanel.Get())
        connections.Add(panel->CloseBoosterPopup.Subscribe([alive, row] {
            if (alive) row->OnCloseBoosterPopup();
        }));
    if (LastChancePanelUI* panel = lastChancePanel.Get()) {
        // Initialize makes the panel's buttons, so it has to run before the loop that gives them
        // their reasons.
        panel->Initialize(boosterPresets);
        for (const Ref<BoosterButtonUI>& button : panel->boosterButtons)
            if (button)
                button->whyUnavailable = [alive, row, type = button->Preset().Type] {
                    return alive ? row->WhyCannotAct(type) : std::string();
                };
        connections.Add(panel->ClosingPopup.Subscribe([alive, row] {
            if (alive) row->OnLastChanceClosed();
        }));
        connections.Add(panel->BoosterSelected.Subscribe([alive, row](const BoosterPreset& chosen) {
            if (alive) row->OnLastChanceSelected(chosen);
        }));
    }
    // The watch-ad button, when on show, nods to say where diamonds come from.
    connections.Add(BoosterButtonUI::NotEnoughDiamonds().Subscribe([alive, row](BoosterButtonUI* pressed) {
        // The event is static and reports presses from other boards and panels too; only a button
        // below this board's object counts.
        if (alive && pressed && pressed->gameObject()->IsChildOf(alive->gameObject())) row->PointToDiamonds();
    }));
    connections.Add(BoostersController::Instance().BoosterProceeded.Subscribe(
        [alive, row](const BoosterPreset&, bool succeed) {
            if (alive) row->OnBoosterProceeded(succeed);
        }));
}

void BoosterRow::PointToDiamonds() {
    GameObject* group = watchAdsGroup.Get();
    // A press during the 0.6 nod is ignored, so punches do not pile up on the group's scale.
    if (!group || !group->activeInHierarchy() || nod.IsActive()) return;
    nod = DOPunchScale(group->transform(), {0.3f, 0.3f, 0}, 0.6f, 4);
}

BoosterButtonUI* BoosterRow::MakeButton() {
    GameObject* holder = boosterHolderTransform.Get();
    if (!holder) return nullptr;
    GameObject* go = boosterButtonTemplate
                         ? Instantiate(*boosterButtonTemplate, holder)
                         : Templates::Instantiate(LastChancePanelUI::kButtonTemplate, holder);
    if (go) go->SetActive(true);
    auto* button = go ? go->GetComponentInChildren<BoosterButtonUI>(true) : nullptr;
    if (!button) {
        Log::Error(std::string("Cannot Load ") + LastChancePanelUI::kButtonTemplate);
        // Without this the holder would keep a child that has no booster button.
        if (go) ::Destroy(go);
    }
    return button;
}

std::string BoosterRow::WhyCannotAct(BoosterType type) const {
    const Board* b = board.Get();
    if (!b) return {};
    return reactions.whyCannotAct ? reactions.whyCannotAct(type) : WhyCannotActOn(*b, type);
}

std::string BoosterRow::WhyCannotActOn(const Board& b, BoosterType type) {
    switch (type) {
        case BoosterType::Undo: {
            const GameState* state = b.State();
            // Only a state with no field saves blocks undo; a board without a state gives no
            // reason.
            return state && state->FieldSaves().empty() ? kNothingToUndo : "";
        }
        case BoosterType::RemoveFigure:  // the tray always holds a figure to discard
            return "";
        case BoosterType::Swap:
            return b.IsEmptyField() ? kNothingToSwap : "";
        default:
            return b.IsEmptyField() ? kNothingToClear : "";
    }
}

bool BoosterRow::OnBoosterSelected(const BoosterPreset& preset) {
    Board* b = board.Get();
    if (!b || armed || b->isProcessingBooster) return false;
    if (!WhyCannotAct(preset.Type).empty()) return false;
    if (reactions.canSelect && !reactions.canSelect()) return false;
    // Set before the price test, so when onCannotPay runs the shared preset is already the refused
    // one.
    BoostersController::Instance().currentPreset = preset;
    if (!PlayerProgress::Current().CanComsumeThisBooster(preset.Price)) {
        Call(reactions.onCannotPay);
        return false;
    }
    armed = true;
    // Kept apart from the shared currentPreset, which another selection may replace, so that
    // DeselectBooster lowers the same targets that were raised here.
    armedType = preset.Type;
    if (BoosterBlockerPanelUI* panel = boosterBlockerPanel.Get()) {
        panel->SetBoosterPreset(preset);
        // The banner keeps clear of the board, whose cells are the targets.
        if (GameObject* field = b->fieldTransform.Get()) {
            // The highest of the four corners is used, so their order and the field's rotation do
            // not matter. Corners at y -300, 300, 300 and -300 put the banner at 312.
            const auto c = field->transform().WorldCorners();
            panel->FitAbove(std::max({c[0].y, c[1].y, c[2].y, c[3].y}) + kBannerGap);
        }
        panel->Show(nullptr, true);
    }
    b->HighlightBoosterTarget(preset.Type, true);
    ShowSideUi(false);
    Call(reactions.onArmed);
    return true;
}

void BoosterRow::DeselectBooster() {
    Board* b = board.Get();
    if (!b || !armed) return;
    // Cleared before the panel hides and the reactions run, so a nested cancel or deselect returns
    // at once and onDeselected may arm again.
    armed = false;
    if (BoosterBlockerPanelUI* panel = boosterBlockerPanel.Get()) panel->Hide(nullptr, false);
    b->HighlightBoosterTarget(armedType, false);
    ShowSideUi(true);
    Call(reactions.onDeselected);
}

void BoosterRow::ShowLastChance() {
    // Stays hidden behind the panel; if a booster is armed from there, DeselectBooster shows the
    // group again.
    if (watchAdsGroup) watchAdsGroup->SetActive(false);
    if (LastChancePanelUI* panel = lastChancePanel.Get())
        panel->Show();
    else
        Call(reactions.onLastChanceClosed);
}

void BoosterRow::OnCloseBoosterPopup() {
    Cancel();
}

bool BoosterRow::Cancel() {
    if (!armed) return false;
    DeselectBooster();
    Call(reactions.onCancelled);
    return true;
}

void BoosterRow::OnBoosterProceeded(bool succeed) {
    // The event is shared by every board: only the one that armed the booster answers.
    if (!armed) return;
    if (LastChancePanelUI* panel = lastChancePanel.Get(); panel && succeed && panel->IsShown())
        panel->Hide(nullptr, false);
    // onDeselected therefore runs before onProceeded, which finds the row free to arm another
    // booster.
    DeselectBooster();
    if (reactions.onProceeded) reactions.onProceeded(succeed);
}

void BoosterRow::OnLastChanceSelected(const BoosterPreset& preset) {
    // Any refusal brings the panel back, including a price the player cannot pay, in which case
    // onCannotPay has already run.
    if (OnBoosterSelected(preset)) return;
    if (LastChancePanelUI* panel = lastChancePanel.Get()) panel->Show();
}

void BoosterRow::OnLastChanceClosed() {
    Call(reactions.onLastChanceClosed);
}

void BoosterRow::ShowSideUi(bool visible) {
    if (watchAdsGroup) watchAdsGroup->SetActive(visible);
    if (hideHolderWhileArmed && boosterHolderTransform) boosterHolderTransform->SetActive(visible);
}
