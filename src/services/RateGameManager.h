// Asks for a store rating at most once a run and never again once the player pressed "Rate";
// four stars or more open the app's store page (the address is the run setting "rating.storeUrl",
// with {id} standing for the package id).
#pragma once
#include <functional>
#include <string>

#include "engine/SingletonBehaviour.h"
#include "services/RateGamePopup.h"

class RateGameManager : public SingletonBehaviour<RateGameManager> {
    COMPONENT(RateGameManager)
  public:
    static constexpr const char* playerRatedSaveKey = "playerRatedSave_KEY";
    static constexpr const char* kStoreUrlSetting = "rating.storeUrl";
    static constexpr const char* kDefaultStoreUrl = "https://play.google.com/store/apps/details?id={id}";
    using UrlOpener = std::function<bool(const std::string&)>;

    Ref<RateGamePopup> rateGamePopup;
    std::string googlePlayID;
    int minStarToOpenStore = 4;
    bool canOpenUrl = false;
    bool hasJustShown = false;

    void Awake() override { ClaimInstance(); }
    // Answers the hub's rating requests (the new-block popup raises one after its reward).
    void Start() override;
    void OnDestroy() override;

    void CheckAndShowPopup();
    void HandleStarButtonClick(int id);
    void HandleRateButtonClick();
    void OpenUrl();
    // The store address for `googlePlayID`.
    std::string StoreUrl() const;

    // Replaces the platform's open-address call for this run (headless runs log, tests capture).
    static void SetUrlOpener(UrlOpener opener);

  private:
    ConnectionBag connections_;
};
