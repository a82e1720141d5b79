#include "progress/PlayerProgress.h"

#include <algorithm>
#include <climits>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

bool PlayerProgress::useEncryption = true;
bool PlayerProgress::debug = false;
std::unique_ptr<PlayerProgress> PlayerProgress::mCurrent;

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
    const int64_t sum = int64_t(diamons) + std::clamp<int64_t>(amount, INT64_MIN / 2, INT64_MAX / 2);
    SetDiamons(int(std::clamp<int64_t>(sum, 0, INT_MAX)));
}

void PlayerProgress::CountOpening() {
    if (gameOpenCount < INT_MAX) ++gameOpenCount;
}

bool PlayerProgress::CanComsumeThisBooster(const BoosterPreset& preset) const {
    return preset.Price.type == PriceType::Diamons && diamons >= preset.Price.value;
}

void PlayerProgress::DeleteAllSavedData() {
    Replace(std::make_unique<PlayerProgress>());
    mCurrent->dataHandler.Save(*mCurrent);
    mCurrent->DataUpdatedEvent.Invoke();
}

void PlayerProgress::SaveGameState(const std::string& id) {
    auto it = gameStates.find(id);
    if (it == gameStates.end() || !it->second) return;
    Prefs::SetString(id, it->second->ToJsonText());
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
    diamons = std::max(d, 0);
    gameOpenCount = std::max(c, 0);
    return true;
}

std::optional<std::string> PlayerProgress::StoredGameStateText(const std::string& id) {
    if (!Prefs::HasKey(id)) return std::nullopt;
    return Prefs::GetString(id);
}

void PlayerProgress::ReportUnreadableState(const std::string& id, const std::string& error) {
    Log::Warning("The saved game \"" + id + "\" cannot be read and is replaced by a new game: " + error);
}
