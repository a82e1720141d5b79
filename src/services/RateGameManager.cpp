/*
 * Decides when the rating popup appears and what follows from the stars chosen in it. A request
 * from EventManager leads to CheckAndShowPopup; the popup then reports star clicks, which set
 * canOpenUrl, and the press of its rate button, which stores the rating and opens the store page
 * if that flag is set.
 */
#include "services/RateGameManager.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "services/RateGamePopup.h"
#include "shell/EventManager.h"

namespace {
RateGameManager::UrlOpener& Opener() {
    static RateGameManager::UrlOpener opener;
    return opener;
}

// Only a package id of the store's own form goes into the address.
bool ValidPackageId(const std::string& id) {
    if (id.empty()) return false;
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}
}  // namespace

void RateGameManager::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

void RateGameManager::Start() {
    // A component that is not the instance does not subscribe, so it cannot answer the same
    // request a second time.
    if (!IsInstance()) return;
    Ref<RateGameManager> self(this);
    connections_.Add(EventManager::RequestRating.Subscribe([self] {
        if (self) self->CheckAndShowPopup();
    }));
}

void RateGameManager::OnDestroy() {
    hasJustShown = false;
}

void RateGameManager::CheckAndShowPopup() {
    if (hasJustShown || Prefs::GetInt(playerRatedSaveKey, 0) == 1) return;
    if (!rateGamePopup) return;
    rateGamePopup->Show();
    hasJustShown = true;
}

void RateGameManager::HandleStarButtonClick(int id) {
    // Star ids count from 0: with a minimum of 4, id 3 allows the store page and id 2 does not.
    canOpenUrl = id + 1 >= minStarToOpenStore;
    if (!rateGamePopup) return;
    rateGamePopup->HighlightStars(id);
    if (rateGamePopup->rateButton) rateGamePopup->rateButton->interactable = true;
}

void RateGameManager::HandleRateButtonClick() {
    Prefs::SetInt(playerRatedSaveKey, 1);
    // The rating is flushed before the address opens, so it is already stored when the player
    // leaves the app.
    Prefs::Flush();
    if (canOpenUrl) OpenUrl();
}

std::string RateGameManager::StoreUrl() const {
    std::string url = Settings::GetString(kStoreUrlSetting, kDefaultStoreUrl);
    const auto at = url.find("{id}");
    // The 4 is the length of "{id}"; an address without this mark is used unchanged.
    if (at != std::string::npos) url.replace(at, 4, googlePlayID);
    return url;
}

void RateGameManager::OpenUrl() {
    if (!ValidPackageId(googlePlayID)) {
        Log::Warning("The store page cannot be opened: no package id");
        return;
    }
    const std::string url = StoreUrl();
    const bool opened = Opener() ? Opener()(url) : Platform::OpenUrl(url);
    if (!opened) Log::Warning("The address \"" + url + "\" cannot be opened");
}
