#include "progress/PlayerProgress.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"

bool PlayerProgress::useEncryption = true;
bool PlayerProgress::debug = false;
std::unique_ptr<PlayerProgress> PlayerProgress::mCurrent;

// The handler copies useEncryption here, so changing the static affects only records created
// afterwards.
PlayerProgress::PlayerProgress() : dataHandler(DataFolder::Path(), fileDataName, useEncryption) {}

PlayerProgress& PlayerProgress::Current() {
    if (!mCurrent) {
        mCurrent = std::make_unique<PlayerProgress>();
        mCurrent->LoadDataFromFile();
    }
    return *mCurrent;
}

void PlayerProgress::ResetCurrent() {
    mCurrent.reset();
}

// The replacing record keeps the subscribers (the diamond counters, the ad manager), so no
// screen is left following a record that is gone.
void PlayerProgress::Replace(std::unique_ptr<PlayerProgress> next) {
    if (mCurrent) next->DataUpdatedEvent.TakeHandlersFrom(mCurrent->DataUpdatedEvent);
    mCurrent = std::move(next);
}

void PlayerProgress::LoadDataFromFile() {
    // Load finishes before Replace destroys the old record, which may be `this`; nothing may touch
    // a member after this call.
    Replace(dataHandler.Load(true));
}

void PlayerProgress::SaveDataToFile() {
    PlayerProgress& current = Current();
    current.dataHandler.Save(current);
    DataUpdatedEvent.Invoke();
}

void PlayerProgress::SetDiamons(int value) {
    diamons = value < 0 ? 0 : value;
    SaveDataToFile();
}

void PlayerProgress::AddDiamons(int64_t amount) {
    // Limiting the amount to half the int64 range leaves room to add the balance without overflow.
    // With 10 diamonds, an amount of -25 gives -15, which is then stored as 0.
    const int64_t sum = int64_t(diamons) + std::clamp<int64_t>(amount, INT64_MIN / 2, INT64_MAX / 2);
    SetDiamons(int(std::clamp<int64_t>(sum, 0, INT_MAX)));
}

void PlayerProgress::CountOpening() {
    if (gameOpenCount < INT_MAX) ++gameOpenCount;
}

bool PlayerProgress::CanComsumeThisBooster(const Price& price) const {
    return price.type == PriceType::Diamons && diamons >= price.value;
}

void PlayerProgress::DeleteAllSavedData() {
    Replace(std::make_unique<PlayerProgress>());
    mCurrent->dataHandler.Save(*mCurrent);
    mCurrent->DataUpdatedEvent.Invoke();
}

void PlayerProgress::SaveGameState(const std::string& id) {
    auto it = gameStates.find(id);
    if (it == gameStates.end() || !it->second) return;
    GameState& state = *it->second;
    const uint64_t stored = Prefs::DocumentRevision(id);
    const bool inStep = stored != 0 && stored == state.JournalRevision();
    // What earlier saves have put in the file is read back from there, not kept twice.
    if (inStep)
        state.ReleaseJournaled([&](const std::string& list) { return Prefs::GetDocumentStored(id, list); });
    GameState::JournalForm form = state.TakeJournal(!inStep);
    state.SetJournalRevision(Prefs::SetDocument(id, form.head, form.lists, inStep ? stored : 0));
    // A game that started over (its saved state was damaged or lost) never lowers the best.
    Prefs::SetString(TopScoreKey(id), std::to_string(std::max(state.TopScore(), StoredTopScoreKey(id))));
}

int64_t PlayerProgress::StoredTopScoreKey(const std::string& id) {
    const std::string saved = Prefs::GetString(TopScoreKey(id));
    int64_t value = 0;
    auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), value);
    if (saved.empty() || ec != std::errc() || end != saved.data() + saved.size() || value < 0) return 0;
    return std::min(value, GameState::kMaxScore);
}

void PlayerProgress::RaiseToStoredTopScore(const std::string& id, GameState& state) {
    state.RaiseTopScore(StoredTopScoreKey(id));
}

namespace {
// The best score near the start of a state's text, as the state writes it ({"score":..,"topScore":..).
std::optional<int64_t> TopScoreInText(const std::string& text) {
    // In {"score":120,"topScore":900 the key is found at 13 and the number starts at 24. The limit
    // of 64 keeps a key of the same name deeper in the text from being taken for this one.
    const std::string key = "\"topScore\":";
    size_t at = text.find(key);
    if (at == std::string::npos || at > 64) return std::nullopt;
    int64_t value = 0;
    const char* p = text.data() + at + key.size();
    auto [end, ec] = std::from_chars(p, text.data() + text.size(), value);
    if (ec != std::errc() || end == p) return std::nullopt;
    return value;
}
}  // namespace

// The highest of what the state and the best-score key hold: either may be behind the other
// (preferences rolled back to their copy, a state that started over).
int64_t PlayerProgress::StoredTopScore(const std::string& id) {
    const int64_t saved = StoredTopScoreKey(id);
    auto it = gameStates.find(id);
    if (it != gameStates.end() && it->second) return std::max(saved, it->second->TopScore());
    // A state saved by an older build has no best-score key; its text starts with the score.
    if (!Prefs::HasKey(id)) return saved;
    // A journal's head begins as its whole text does, without reading its lists back.
    const auto head = Prefs::GetDocumentHead(id);
    const std::string text = head ? *head : Prefs::GetString(id);
    if (auto top = TopScoreInText(text))
        return std::max(saved, std::clamp<int64_t>(*top, 0, GameState::kMaxScore));
    auto state = GetGameState<GameState>(id);
    return std::max(saved, state ? state->TopScore() : 0);
}

Json PlayerProgress::ToJson() const {
    Json j = Json::object();
    j["diamons"] = diamons;
    j["gameOpenCount"] = gameOpenCount;
    return j;
}

bool PlayerProgress::ReadJson(const Json& j, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "progress record", "a JSON object");
    int32_t d = diamons, c = gameOpenCount;
    if (!GameState::ReadInt32(j, "diamons", d, error) || !GameState::ReadInt32(j, "gameOpenCount", c, error))
        return false;
    // Out of range reads as the nearest sound value; the rest of the record is kept.
    countsClamped = d < 0 || c < 0;
    diamons = std::max(d, 0);
    gameOpenCount = std::max(c, 0);
    return true;
}

std::optional<std::string> PlayerProgress::StoredGameStateText(const std::string& id) {
    // A key holding empty text still counts as a saved state and goes on to the parser; only a
    // missing key means there is none.
    if (!Prefs::HasKey(id)) return std::nullopt;
    return Prefs::GetString(id);
}

std::optional<PrefsDocument::Split> PlayerProgress::StoredGameStateSplit(
    const std::string& id, const std::vector<std::string>& alsoApart) {
    return Prefs::GetDocumentSplit(id, GameState::kSnapshotList, alsoApart);
}

void PlayerProgress::ReportUnreadableState(const std::string& id, const std::string& error) {
    Log::Warning("The saved game \"" + id + "\" cannot be read and is replaced by a new game: " + error);
}
