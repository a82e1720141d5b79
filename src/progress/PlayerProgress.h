// The player's progress: diamonds and openings (kept in data.dat), the game on screen, and
// the in-memory game states by game id (each kept as JSON in the preferences).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/Event.h"
#include "engine/JsonFwd.h"
#include "engine/Prefs.h"
#include "progress/Price.h"

class GameState;
#include "progress/SaveFileDaveHandler.h"

class PlayerProgress {
  public:
    PlayerProgress();
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    // Loaded from the progress file on first use. Do not keep the reference across
    // LoadDataFromFile or DeleteAllSavedData: both replace the instance.
    static PlayerProgress& Current();
    // Forgets the current instance, so the next Current() reads the file again (an app restart).
    static void ResetCurrent();
    // Whether a record is loaded (Current() would not read the file).
    static bool HasCurrent() { return mCurrent != nullptr; }

    static bool useEncryption;
    static constexpr const char* fileDataName = "data.dat";
    static bool debug;

    // Raised after every SaveDataToFile.
    Event<> DataUpdatedEvent;

    // Replaces the current instance with the one read from the file; `this` may be gone after.
    void LoadDataFromFile();
    void SaveDataToFile();

    int Diamons() const { return diamons; }
    // Saves the progress file. A balance is never negative: a lower value is kept at 0.
    void SetDiamons(int value);
    // Adds (or, when negative, takes) diamonds, staying within 0 and the int range; saves.
    void AddDiamons(int64_t amount);
    const std::string& CurrentGameId() const { return currentGameId; }
    void SetCurrentGameId(const std::string& value) { currentGameId = value; }
    int GameOpenCount() const { return gameOpenCount; }
    // A negative count is kept at 0.
    void SetGameOpenCount(int value) { gameOpenCount = value < 0 ? 0 : value; }
    // One more opening; a count at the top of its range stays there.
    void CountOpening();
    // True for a record that holds nothing of the player's: none was loaded from the file, or
    // the loaded one is the empty record that deleting the data leaves. Only such a record may
    // be given the starting diamonds, so the grant can never replace a balance.
    bool IsFreshRecord() const { return !loadedFromFile || (gameOpenCount == 0 && diamons == 0); }
    // Set by the file handler on a record it read from a file.
    void MarkLoadedFromFile() { loadedFromFile = true; }
    // A count read was out of its range (negative) and is kept at 0.
    bool CountsClamped() const { return countsClamped; }

    bool CanComsumeThisBooster(const Price& price) const;
    // A fresh record replaces the current one and is saved; the subscribers move over to it and
    // are told (DataUpdatedEvent), so every screen shows the reset values.
    static void DeleteAllSavedData();

    // The state under `id`: the table's entry when it is a T, else parsed from the preferences
    // into a new T. Null when there is none or the stored text cannot be read (logged).
    template <typename T>
    std::shared_ptr<T> GetGameState(const std::string& id);
    template <typename T>
    void SetGameState(const std::string& id, std::shared_ptr<T> state);
    // Writes the table's entry for `id` to the preferences; nothing when there is none. Only what
    // changed since the last save is written, however long the undo stack has grown.
    void SaveGameState(const std::string& id);
    // The best score of the game `id` without reading its whole state: from the table, else from
    // the small key saved beside the state, else 0.
    int64_t StoredTopScore(const std::string& id);
    // The preference key of a game's best score.
    static std::string TopScoreKey(const std::string& id) { return "TopScore_" + id; }
    // The best score kept under that key (0 when none, or not a score).
    static int64_t StoredTopScoreKey(const std::string& id);
    // A state new to the table keeps the best score of the game it replaces.
    static void RaiseToStoredTopScore(const std::string& id, GameState& state);

    Json ToJson() const;
    // Reads the saved fields into this record; a wrong type fails with a reason.
    bool ReadJson(const Json& j, std::string* error);

  private:
    static void Replace(std::unique_ptr<PlayerProgress> next);
    static std::optional<std::string> StoredGameStateText(const std::string& id);
    static std::optional<PrefsDocument::Split> StoredGameStateSplit(
        const std::string& id, const std::vector<std::string>& alsoApart);
    static void ReportUnreadableState(const std::string& id, const std::string& error);

    static std::unique_ptr<PlayerProgress> mCurrent;

    SaveFileDaveHandler dataHandler;
    std::map<std::string, std::shared_ptr<GameState>> gameStates;
    int diamons = 0;
    std::string currentGameId = "No Game ID";
    int gameOpenCount = 0;
    bool loadedFromFile = false;
    bool countsClamped = false;
};

template <typename T>
std::shared_ptr<T> PlayerProgress::GetGameState(const std::string& id) {
    static_assert(std::is_base_of_v<GameState, T>);
    if (id.empty()) return nullptr;
    auto it = gameStates.find(id);
    if (it != gameStates.end())
        if (auto state = std::dynamic_pointer_cast<T>(it->second)) return state;
    // A stored journal's snapshots stay in its file; anything else is read from its whole text.
    auto state = std::make_shared<T>();
    auto split = StoredGameStateSplit(id, state->ListsReadApart());
    auto text = split ? std::optional<std::string>() : StoredGameStateText(id);
    if (!split && !text) return nullptr;
    gameStates.erase(id);
    std::string error;
    // An unreadable state counts as none, so the board starts a new game over it.
    if (split ? !state->FromStoredForm(*split, &error) : !state->FromJsonText(*text, &error)) {
        ReportUnreadableState(id, error);
        return nullptr;
    }
    // Read from the stored journal: the next save writes only what changes after this.
    state->MarkJournaled();
    state->SetJournalRevision(Prefs::DocumentRevision(id));
    gameStates[id] = state;
    return state;
}

template <typename T>
void PlayerProgress::SetGameState(const std::string& id, std::shared_ptr<T> state) {
    static_assert(std::is_base_of_v<GameState, T>);
    if (state) RaiseToStoredTopScore(id, *state);
    gameStates[id] = std::move(state);
}
