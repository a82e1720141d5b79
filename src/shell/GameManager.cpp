/*
 * Runs the session: waking counts the opening and records the version, and Start shows the menu
 * and uncovers the screen. Choosing, replaying and restarting a game all go through
 * InitializeGame, which destroys the old board at once and builds the next from its template
 * behind the fade. ShowMainMenu takes the board away again. Pausing works through the global time
 * scale, and static events tell listeners what happened.
 */
#include "shell/GameManager.h"

#include <utility>

#include "audio/AudioManager.h"
#include "board/Helper.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "history/RoundHistory.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/GameRegistry.h"
#include "shell/MainMenuUI.h"
#include "shell/PausePanelUI.h"
#include "shell/ScreenBlocker.h"
#include "shell/SettingPopupUI.h"
#include "shell/StatusUI.h"

Event<> GameManager::OnPauseGameEvent;
Event<> GameManager::OnResumeGameEvent;
Event<> GameManager::OnRestartGameEvent;
Event<> GameManager::OnDailyRewardCheck;
Event<> GameManager::OnDailyRewardDataDeleted;
Event<> GameManager::OnAllSavedDataDeleted;

namespace {
// Must stay below the event definitions: statics of one source file are initialized in the order
// they are written, and this one subscribes to three of them.
[[maybe_unused]] const bool kEmptyHandlers = [] {
    for (Event<>* e :
         {&GameManager::OnPauseGameEvent, &GameManager::OnResumeGameEvent, &GameManager::OnRestartGameEvent})
        e->Subscribe([] {});
    return true;
}();

constexpr const char* kVersionKey = "GameVersion";
}  // namespace

void GameManager::Awake() {
    // A second manager stops here, and the matching test in Start keeps it from opening the menu.
    if (!ClaimInstance()) return;
    // The exchange reads and clears the flag in one step, so it spares a single opening; the
    // version is recorded either way.
    if (!std::exchange(skipNextOpening, false)) CountOpening();
    RecordVersion();
}

void GameManager::CountOpening() {
    PlayerProgress& progress = PlayerProgress::Current();
    // Decided by what was loaded, not by the count, which a damaged file may put anywhere; after
    // the data was deleted the record is empty again and this opening counts as the first.
    const bool firstOpening = progress.IsFreshRecord();
    progress.CountOpening();
    progress.SaveDataToFile();
    // A record that was not fresh keeps its balance; a fresh one gets presetDiamons, 5000 unless
    // the designer set another number.
    if (firstOpening) PlayerProgress::Current().SetDiamons(presetDiamons);
}

// Without a packaged version the stored record stays untouched. Otherwise it is overwritten
// whatever it held: stored 12 and packaged 15 trace an update from 12, while an equal or higher
// stored code is replaced without a trace.
void GameManager::RecordVersion() {
    std::string error;
    auto packaged = GameVersion::LoadPackaged(&error);
    if (!packaged) {
        Log::Error(error);
        return;
    }
    gameVersion = *packaged;
    GameVersion stored;
    // An unreadable stored record is replaced like any other, so it cannot stay broken.
    if (!GameVersion::FromJsonText(Prefs::GetString(kVersionKey, "{}"), stored, &error))
        Log::Warning("The stored version record cannot be read and is replaced: " + error);
    else if (stored.versionCode < gameVersion.versionCode)
        Trace("Updated from version " + std::to_string(stored.versionCode));
    Prefs::SetString(kVersionKey, gameVersion.ToJsonText());
}

void GameManager::Start() {
    if (!IsInstance()) return;
    ShowMainMenu();
    if (ScreenBlocker* blocker = ScreenBlocker::Instance()) blocker->FadeOut(0.2f);
}

void GameManager::Update() {
    sessionPlayTime += Time::deltaTime;
}

namespace {
// The six games' template fields, in GameName order.
constexpr std::string GameManager::*kTemplateFields[] = {
    &GameManager::x2BlocksTemplate,    &GameManager::colorRingsTemplate, &GameManager::blocks1010Template,
    &GameManager::get11BlocksTemplate, &GameManager::make10Template,     &GameManager::hexaMergeTemplate};
}  // namespace

std::string* GameManager::TemplateField(GameName gameName) {
    const size_t i = size_t(gameName);
    // Index 5 is the last field, hexaMergeTemplate; from 6 on the answer is null.
    return i < std::size(kTemplateFields) ? &(this->*kTemplateFields[i]) : nullptr;
}

std::string GameManager::TemplateFor(GameName gameName) const {
    const size_t i = size_t(gameName);
    // A field left empty is returned as it is, since the registry row is asked only for games
    // beyond the table.
    if (i < std::size(kTemplateFields)) return this->*kTemplateFields[i];
    const GameRow* row = GameRegistry::Find(gameName);
    return row && row->boardTemplate ? row->boardTemplate : "";
}

// The template is checked before anything changes, so a refused game leaves the current board, the
// name and the menu alone.
void GameManager::InitializeGame(GameName gameName) {
    const std::string path = TemplateFor(gameName);
    // A game whose board is not built yet has no template: the menu stays as it is.
    if (path.empty() || !Templates::Has(path)) {
        Log::Warning(std::string("No board is registered for ") + GameNameText(gameName));
        return;
    }
    currentGameName = gameName;
    gameChosen_ = true;
    if (GameObject* old = currentGame.Get()) DestroyImmediate(old);
    currentGame.Reset();
    Ref<GameManager> self(this);
    // Captures by value because the fade may run it after this function has returned; by then the
    // manager may be gone, hence the test of self.
    auto build = [self, gameName, path] {
        if (!self) return;
        self->HideMainMenu();
        GameObject* board = self->CreateBoard(path, gameName);
        if (!board) return;
        self->currentGame = board;
        Helper::DelayedCall(self.Get(), 0.2f, [] {
            if (ScreenBlocker* blocker = ScreenBlocker::Instance()) blocker->FadeOut(0.2f);
        });
    };
    if (ScreenBlocker* blocker = ScreenBlocker::Instance())
        blocker->FadeIn(0.2f, build);
    else
        build();
}

// Built under an inactive holder and named there, so every hook of the board already sees its id.
GameObject* GameManager::CreateBoard(const std::string& path, GameName gameName) {
    GameObject* holder = GameObject::Create("BoardHolder");
    holder->SetActive(false);
    GameObject* board = Templates::Instantiate(path, holder);
    if (board) {
        board->name = GameNameText(gameName);
        // Leaving the inactive holder lets the named board wake, and it has to happen before the
        // holder is destroyed, which would take its children along.
        board->SetParent(nullptr);
    }
    DestroyImmediate(holder);
    return board;
}

void GameManager::ReplayCurrentGame() {
    InitializeGame(currentGameName);
}

void GameManager::RestartCurrentGame() {
    // PauseGame leaves the scale at 0, and a restart need not pass through ResumeGame.
    Time::timeScale = 1;
    PlayerProgress& progress = PlayerProgress::Current();
    const std::string id = progress.CurrentGameId();
    // The reset state is stored before InitializeGame because the new board reads it to decide
    // whether to resume. With no stored state there is nothing to reset and the board is simply
    // rebuilt.
    if (auto state = progress.GetGameState<GameState>(id)) {
        // Over and past its last chance, snapshots dropped: the rebuilt board deals a fresh game.
        state->Reset();
        progress.SaveGameState(id);
        progress.SaveDataToFile();
    }
    InitializeGame(currentGameName);
    // Under a fade the new board may not exist yet when listeners hear this.
    OnRestartGameEvent.Invoke();
}

void GameManager::PauseGame() {
    Time::timeScale = 0;
    if (pausePanelUI) pausePanelUI->Show(nullptr, true);
    OnPauseGameEvent.Invoke();
}

void GameManager::ResumeGame() {
    Time::timeScale = 1;
    OnResumeGameEvent.Invoke();
}

void GameManager::ShowMainMenu() {
    // Cleared first, so from here on IsMainMenuInFront can be true again.
    gameChosen_ = false;
    if (mainMenuUI) mainMenuUI->Show(nullptr, false);
    DestroyCurrentGame();
    Ref<GameManager> self(this);
    Helper::DelayedCall(this, 1.f, [self] {
        if (self) self->CheckDailyReward();
    });
}

void GameManager::CheckDailyReward() {
    Trace("Daily reward check due");
    OnDailyRewardCheck.Invoke();
}

void GameManager::HideMainMenu() {
    if (mainMenuUI) mainMenuUI->Hide(nullptr, false);
}

void GameManager::ShowSettingPopup() {
    if (settingPopupUI) settingPopupUI->Show(nullptr, false);
}

void GameManager::HideSettingPopup() {
    if (settingPopupUI) settingPopupUI->Hide(nullptr, false);
}

void GameManager::DestroyCurrentGame() {
    if (GameObject* board = currentGame.Get()) Destroy(board);
}

// The preferences go first, so the screens that the fresh record's update refreshes read no
// stale game state; the sound and vibration switches return to their defaults at once.
void GameManager::DeleteAllSavedData() {
    Prefs::DeleteAll();
    PlayerProgress::DeleteAllSavedData();
    for (const GameRow& row : GameRegistry::Rows()) RoundHistory::Current().Forget(row.id);
    if (AudioManager* audio = AudioManager::Instance()) audio->ReloadSettings();
    OnAllSavedDataDeleted.Invoke();
}

// The order matters: deleting makes the record fresh, so CountOpening grants the starting diamonds
// again, and RecordVersion restores the version preference that the deletion wiped.
void GameManager::ResetProgress() {
    DeleteAllSavedData();
    CountOpening();
    RecordVersion();
}

void GameManager::DeleteDailyRewardData() {
    Prefs::DeleteKey("DailyRewardSavedTime");
    Prefs::DeleteKey("DailyRewardCurrentDay");
    Prefs::Flush();
    // Raised after the keys are gone, so a listener that reads them again finds none.
    OnDailyRewardDataDeleted.Invoke();
}

bool GameManager::IsMainMenuShown() const {
    return mainMenuUI && mainMenuUI->IsShown();
}

bool GameManager::IsMainMenuInFront() const {
    // The menu still counts as shown while the fade covers it; gameChosen_ closes that gap.
    if (!IsMainMenuShown() || gameChosen_ || ScreenBlocker::IsBlocked()) return false;
    if (PopupUI::Top() != mainMenuUI.Get()) return false;
    const StatusUI* status = StatusUI::Instance();
    return !status || !status->IsShown();
}

void GameManager::Trace(const std::string& text) const {
    if (debug) Log::Info("GameManager: " + text);
}
