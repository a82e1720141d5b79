#include "progress/PlayerProgress.h"

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"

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

void PlayerProgress::LoadDataFromFile() {
    mCurrent = dataHandler.Load(true);
}

void PlayerProgress::SaveDataToFile() {
    PlayerProgress& current = Current();
    current.dataHandler.Save(current);
    DataUpdatedEvent.Invoke();
}

void PlayerProgress::SetDiamons(int value) {
    diamons = value;
    SaveDataToFile();
}

bool PlayerProgress::CanComsumeThisBooster(const Price& price) const {
    return price.type == PriceType::Diamons && diamons >= price.value;
}

void PlayerProgress::DeleteAllSavedData() {
    mCurrent = std::make_unique<PlayerProgress>();
    mCurrent->dataHandler.Save(*mCurrent);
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
    diamons = d;
    gameOpenCount = c;
    return true;
}

std::optional<std::string> PlayerProgress::StoredGameStateText(const std::string& id) {
    if (!Prefs::HasKey(id)) return std::nullopt;
    return Prefs::GetString(id);
}

void PlayerProgress::ReportUnreadableState(const std::string& id, const std::string& error) {
    Log::Warning("The saved game \"" + id + "\" cannot be read and is replaced by a new game: " + error);
}
