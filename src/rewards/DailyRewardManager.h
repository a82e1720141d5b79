// The daily reward calendar: once per waiting period the current day's diamonds may be claimed,
// plainly or, multiplied, by watching a rewarded advertisement. Claiming moves to the next day and
// starts the wait again. The day and the start of the wait live in the preferences.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/SingletonBehaviour.h"
#include "rewards/DailyRewardSettings.h"
#include "rewards/DayProperties.h"

namespace DailyRewards {
class DailyRewardPopup;

class DailyRewardManager : public SingletonBehaviour<DailyRewardManager> {
    COMPONENT(DailyRewardManager)
  public:
    static constexpr const char* savedTime_KEY = "DailyRewardSavedTime";
    static constexpr const char* currentDay_KEY = "DailyRewardCurrentDay";

    Ref<DailyRewardPopup> dailyRewardPopup;
    std::vector<DayProperties> allDays;
    int64_t lastTimeReceivedReward = 0;  // ticks, universal time
    int64_t timeToPass = 0;              // ticks
    int currentDay = 1;
    bool resetAtEnd = false;
    bool initialized = false;
    int claimMultiplier = 2;
    float playTimeToShow = 120;
    bool debug = true;
    std::string settingsPath = "DailyRewardSettingsData";

    DailyRewardManager() = default;
    // Designer fields only.
    DailyRewardManager(const DailyRewardManager& o);

    void Awake() override;
    void Start() override;
    void Update() override;
    bool WantsFrames() const override { return false; }  // waits for the menu, which input frees

    // Reads the calendar asset once (again after Reset).
    void Initialize();
    // The same with a calendar given here (tests, designers' previews).
    void Initialize(const DailyRewardSettings& settings);
    bool TimeExpired();
    std::string GetRemainingTime();
    int GetCurrentDay() const { return currentDay; }
    int GetRewardAmount() const;
    void GoToNextDay();
    void Claim(bool claimWithAds);
    void CheckAndShowPopup();
    void ShowPopup();
    void Reset();

    // Raised when the wait starts again or the calendar is read: whether a reward is due changed.
    Event<> Changed;

    // Ticks left of the wait, never more than one waiting period; 0 when due.
    int64_t RemainingTicks();
    // "HH:MM:SS" with every whole hour, days included.
    static std::string FormatRemaining(int64_t ticks);

  private:
    void Configure(const DailyRewardSettings& settings);
    void AnchorToNow();
    void Trace(const std::string& text) const;

    // The main menu's check waits while a panel is over the menu; a chosen game drops it (the
    // menu checks again when it next shows).
    void RunPendingCheck();
    bool checkPending_ = false;
    bool configured_ = false;
    bool claimPending_ = false;
    ConnectionBag connections_;
};
}  // namespace DailyRewards
