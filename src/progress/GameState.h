// A game's persistent state: score, best score, board, upcoming bricks, game-over flag and an
// unbounded undo stack. Stored as compact JSON; each game derives and adds its own fields.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/JsonFwd.h"
#include "engine/PrefsDocument.h"
#include "progress/GameSave.h"
#include "progress/OpenRound.h"
#include "progress/ReplayInput.h"
#include "progress/StoredList.h"

class GameState {
  public:
    GameState() = default;
    virtual ~GameState() = default;
    GameState(const GameState&) = default;
    GameState& operator=(const GameState&) = default;

    // Raised when the score changes through SetScore.
    Event<> StateUpdate;

    // The highest score a game keeps: sums stop here, so adding two scores never leaves int64.
    static constexpr int64_t kMaxScore = 1'000'000'000'000'000'000;

    int64_t Score() const { return score; }
    // Also raises the best score, unless the gate says no; the best score never goes down.
    void SetScore(int64_t value);
    // Asked whenever a score would raise the best score (a tutorial's points are not the
    // player's); none means always yes.
    void SetBestScoreGate(std::function<bool()> gate) { bestScoreGate_ = std::move(gate); }
    // SetScore(score + points), staying within 0 and kMaxScore.
    void AddScore(int64_t points);
    int64_t TopScore() const { return topScore; }
    // The best score of an earlier state of the same game (one that could not be read back).
    void RaiseTopScore(int64_t value) { topScore = std::max(topScore, std::min(value, kMaxScore)); }
    // Only for a state the game refused: its best cannot be trusted (it may be another game's).
    void ReplaceTopScore(int64_t value) { topScore = std::clamp<int64_t>(value, 0, kMaxScore); }
    bool IsGameOver() const { return isGameOver; }
    void SetIsGameOver(bool value) { isGameOver = value; }
    // A game over whose last chance is still offered: stored only while true, so a board stopped
    // there comes back stuck with its offer, and what older builds wrote (no such key) never does.
    bool AtLastChance() const { return atLastChance; }
    void SetAtLastChance(bool value) { atLastChance = value; }
    const std::string& ThemeId() const { return themeId; }
    void SetThemeId(const std::string& value) { themeId = value; }
    int32_t PlayCount() const { return playCount; }
    // The round under way; stored only while one is open, so older saves read as none.
    const OpenRound& Round() const { return round; }
    OpenRound& Round() { return round; }
    void SetPlayCount(int32_t value) { playCount = value; }

    // The round's own rules stream and the inputs taken since its deal, kept so a resumed round
    // draws on where it stopped and the whole round can be played again. Stored only for a round
    // dealt with a seed; a state written before has none and resumes as before.
    bool HasRulesSeed() const { return hasRulesSeed; }
    uint64_t RulesSeed() const { return rulesSeed; }
    uint64_t RulesDraws() const { return rulesDraws; }
    // A new round: its seed, no draws and no inputs yet.
    void BeginRecordedRound(uint64_t seed);
    // Forgets the seed and the inputs (a lesson's round, or an old save's).
    void ForgetRecordedRound();
    void SetRulesDraws(uint64_t draws) { rulesDraws = draws; }
    const std::vector<ReplayInput>& ReplayInputs() const { return replayInputs; }
    void AddReplayInput(const ReplayInput& input);

    // Copies in and out, so a caller's array never aliases the state.
    std::vector<int64_t> GetField() const { return field; }
    void SetField(const std::vector<int64_t>& value) { field = value; }
    std::vector<int64_t> GetNextBricks() const { return nextBricks; }
    void SetNextBricks(const std::vector<int64_t>& value) { nextBricks = value; }
    const SaveStack& FieldSaves() const { return fieldSaves; }

    // Subclasses call the base first, then handle their own snapshot list the same way.
    virtual void AddGameStateToSaveList();
    virtual bool UndoGameState();
    virtual void ClearSave();
    void Reset();

    Json ToJson() const;
    std::string ToJsonText() const;
    // Reads into this object: unknown keys are ignored, missing ones keep their values, and
    // anything else (not JSON, wrong types, numbers beyond their type) fails with a reason.
    // Scores and the play count are kept within 0 and their maximum; whether the board fits a
    // game's rules is for the game to check.
    bool FromJson(const Json& j, std::string* error);
    bool FromJsonText(const std::string& text, std::string* error);
    // The same from the stored form whose snapshot list stands apart (the text holds it as []):
    // the snapshots still in the journal file stay there until undo reaches them.
    // The game's own lists read so (split.apart) are those ListsReadApart names.
    bool FromStoredForm(const PrefsDocument::Split& split, std::string* error);
    std::vector<std::string> ListsReadApart();
    static constexpr const char* kSnapshotList = "fieldSaves";

    // The stored form as the preferences keep it: the JSON text with every snapshot list written
    // as [], and what happened to each list since the last call (every entry when `everything`).
    struct JournalForm {
        std::string head;
        std::vector<PrefsDocument::ListChange> lists;
    };
    JournalForm TakeJournal(bool everything);
    // After the state was read from its stored text: every snapshot counts as saved.
    void MarkJournaled();
    // `stored(list)` says how many of a list's first entries the stored document's file holds:
    // those still this state's since the last TakeJournal are let go from memory and read back
    // from there. Only for the document this state was last written to.
    using StoredLookup = std::function<std::optional<PrefsDocument::StoredPart>(const std::string& list)>;
    void ReleaseJournaled(const StoredLookup& stored);
    // The stored document this object was last written to or read from (0: none).
    uint64_t JournalRevision() const { return journalRevision_; }
    void SetJournalRevision(uint64_t revision) { journalRevision_ = revision; }

    // Typed field readers for every stored record: a missing key leaves `out` alone.
    static bool ReadInt64(const Json& obj, const char* key, int64_t& out, std::string* error);
    static bool ReadInt32(const Json& obj, const char* key, int32_t& out, std::string* error);
    static bool ReadBool(const Json& obj, const char* key, bool& out, std::string* error);
    static bool ReadString(const Json& obj, const char* key, std::string& out, std::string* error);
    static bool ReadInt64Array(const Json& obj, const char* key, std::vector<int64_t>& out,
                               std::string* error);
    static bool ReadInt32Array(const Json& obj, const char* key, std::vector<int32_t>& out,
                               std::string* error);
    // An array of records, each read by `readItem(const Json&, T&, std::string*) -> bool`. J is
    // Json; as a parameter it leaves the body to the readers' sources, which see the whole library.
    template <typename T, typename ReadItem, typename J = Json>
    static bool ReadList(const J& obj, const char* key, std::vector<T>& out, ReadItem readItem,
                         std::string* error);
    static bool Mismatch(std::string* error, const std::string& what, const char* expected);

  protected:
    // Hooks for a game's own fields, written and read after the base fields; their keys must
    // differ from the base fields' names.
    virtual void WriteFields(Json& j) const {}
    virtual bool ReadFields(const Json& j, std::string* error) { return true; }

    // A game's own snapshot list that grows with every move, saved entry by entry like fieldSaves.
    // `kept` counts the leading entries unchanged since the last save: the game lowers it when it
    // removes entries. While WritingHead(), WriteFields writes the list as an empty array.
    struct OwnList {
        const char* key;
        size_t size;
        size_t* kept;
        std::function<std::string(size_t)> entry;
        // Told which of the list's first entries the journal file holds (the first `count` of
        // `stored`, all still the list's): they may be let go from memory. None: kept whole.
        std::function<void(std::shared_ptr<const StoredEntries> stored, size_t count)> release = {};
        // Read from the stored form with the list standing apart: its first `count` entries left
        // in `stored`, then `recent` (texts); false with a reason. None: read from the text.
        std::function<bool(std::shared_ptr<const StoredEntries> stored, size_t count,
                           const std::vector<std::string>& recent, std::string* error)>
            attach = {};
    };
    virtual void OwnLists(std::vector<OwnList>& out) {}
    // A list held in a StoredList: its entries' JSON texts, let go and read back as the list does.
    template <typename T>
    static OwnList StoredListEntry(const char* key, StoredList<T>& list, size_t* kept) {
        return {key,
                list.size(),
                kept,
                [&list](size_t i) {
                    if (auto text = list.StoredText(i)) return *text;
                    return list[i].ToJson().dump();
                },
                [&list](std::shared_ptr<const StoredEntries> stored, size_t count) {
                    list.Release(std::move(stored), count);
                },
                [&list](std::shared_ptr<const StoredEntries> stored, size_t count,
                        const std::vector<std::string>& recent,
                        std::string* error) { return list.Attach(std::move(stored), count, recent, error); }};
    }
    bool WritingHead() const { return writingHead_; }

    int64_t score = 0;
    int64_t topScore = 0;
    std::vector<int64_t> field;
    std::vector<int64_t> nextBricks;
    SaveStack fieldSaves;
    bool isGameOver = false;
    bool atLastChance = false;
    std::string themeId;
    int32_t playCount = 0;
    bool hasRulesSeed = false;
    uint64_t rulesSeed = 0;
    uint64_t rulesDraws = 0;
    std::vector<ReplayInput> replayInputs;
    OpenRound round;

  private:
    std::string Text(bool head) const;
    void ReadRecordedRound(const Json& j);
    std::function<bool()> bestScoreGate_;
    size_t fieldSavesKept_ = 0;
    size_t replayInputsKept_ = 0;
    uint64_t journalRevision_ = 0;
    mutable bool writingHead_ = false;
};

template <typename T, typename ReadItem, typename J>
bool GameState::ReadList(const J& obj, const char* key, std::vector<T>& out, ReadItem readItem,
                         std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return Mismatch(error, key, "an array");
    std::vector<T> items;
    items.reserve(it->size());
    for (const J& item : *it) {
        T value{};
        if (!readItem(item, value, error)) {
            if (error) *error = std::string(key) + "[" + std::to_string(items.size()) + "]: " + *error;
            return false;
        }
        items.push_back(std::move(value));
    }
    out = std::move(items);
    return true;
}
