/*
 * Runs a reward calendar: which day the player is on, when the next reward is due, and how it is
 * claimed. Awake subscribes to the game's events and Start loads the settings, after which
 * Configure restores the saved day and time. A reward is due once timeToPass has gone by since
 * lastTimeReceivedReward, and TimeExpired gates both the popup and the claim. Claim leads to
 * GoToNextDay, which moves the day, restarts the wait and saves both. Changed is raised after the
 * calendar is configured or moves on.
 */
#include "rewards/DailyRewardManager.h"

#include <algorithm>
#include <cstdio>

#include "board/Helper.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/PlayerProgress.h"
#include "rewards/DailyRewardPopup.h"
#include "rewards/DailyRewardSettings.h"
#include "rewards/TimeMethods.h"
#include "services/AdsManager.h"
#include "shell/GameManager.h"
#include "shell/StatusUI.h"
#include "vfx/VfxManager.h"

namespace DailyRewards {
// Copies the set-up fields only; the day, the pending flags and the event connections are not
// taken over from the original.
DailyRewardManager::DailyRewardManager(const DailyRewardManager& o)
    : SingletonBehaviour<DailyRewardManager>(o),
      dailyRewardPopup(o.dailyRewardPopup),
      playTimeToShow(o.playTimeToShow),
      debug(o.debug),
      settingsPath(o.settingsPath) {}

void DailyRewardManager::Awake() {
    // An object that does not become the instance subscribes to nothing here, and Start skips it
    // too, so events are handled once.
    if (!ClaimInstance()) return;
    Ref<DailyRewardManager> self(this);
    // The check comes a second after the main menu shows; it never covers a game or a panel.
    connections_.Add(GameManager::OnDailyRewardCheck.Subscribe([self] {
        if (!self) return;
        // Set before the attempt: if the menu is covered just now, the flag stays up and Update
        // tries again each frame.
        self->checkPending_ = true;
        self->RunPendingCheck();
    }));
    // The live calendar follows the developer panel's delete.
    connections_.Add(GameManager::OnDailyRewardDataDeleted.Subscribe([self] {
        if (!self) return;
        // Reset has to come first, as it clears `initialized`; otherwise Initialize would return
        // at once.
        self->Reset();
        self->Initialize();
    }));
    // After every key is gone the calendar starts as on a fresh install: day 1, due at once.
    connections_.Add(GameManager::OnAllSavedDataDeleted.Subscribe([self] {
        if (!self) return;
        self->initialized = false;
        self->Initialize();
    }));
}

void DailyRewardManager::Start() {
    if (IsInstance()) Initialize();
}

void DailyRewardManager::Update() {
    if (checkPending_) RunPendingCheck();
}

// A pending check ends in one of three ways: dropped if a game has been chosen, kept for a later
// frame while the menu is covered or a full-screen ad shows, or run once. A missing GameManager or
// AdsManager holds nothing back.
void DailyRewardManager::RunPendingCheck() {
    const GameManager* game = GameManager::Instance();
    if (game && game->IsGameChosen()) {
        checkPending_ = false;
        return;
    }
    if (game && !game->IsMainMenuInFront()) return;
    const AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsShowingFullScreenAd()) return;
    checkPending_ = false;
    CheckAndShowPopup();
}

void DailyRewardManager::Initialize() {
    if (initialized) return;
    // Set before loading, so missing settings are reported once and not tried again until
    // `initialized` is cleared.
    initialized = true;
    auto settings = DailyRewardSettings::Load(settingsPath);
    if (!settings) {
        Log::Warning("Daily Rewards is not setup...");
        configured_ = false;
        return;
    }
    Configure(*settings);
}

void DailyRewardManager::Initialize(const DailyRewardSettings& settings) {
    if (initialized) return;
    initialized = true;
    Configure(settings);
}

void DailyRewardManager::Configure(const DailyRewardSettings& settings) {
    // The order below matters: timeToPass is needed to write the first start time, that time must
    // be saved before it is loaded, and Changed comes last, when listeners can read a finished
    // calendar.
    allDays = settings.allDays;
    // A calendar without days has nothing to give: no reward is ever due.
    configured_ = !allDays.empty();
    timeToPass = settings.WaitingTicks();
    resetAtEnd = settings.resetAtEnd;
    claimMultiplier = settings.claimMultiplier;
    if (dailyRewardPopup) dailyRewardPopup->Initialize(allDays);
    // An unreadable moment counts as missing here, so the first reward is not held back by it.
    if (settings.availableAtStart && !TimeMethods::HasTime(savedTime_KEY))
        TimeMethods::SaveTime(savedTime_KEY, TimeMethods::NowTicks() - timeToPass);
    lastTimeReceivedReward = TimeMethods::LoadTime(savedTime_KEY);
    currentDay = TimeMethods::LoadDay(currentDay_KEY);
    Trace("day " + std::to_string(currentDay) + ", due: " + (TimeExpired() ? "yes" : "no"));
    Changed.Invoke();
}

// A clock set back puts the start of the wait in the future: it counts as now, so the wait is
// never longer than one period and the countdown tells the truth.
void DailyRewardManager::AnchorToNow() {
    const int64_t now = TimeMethods::NowTicks();
    // The usual case returns here, so the time is written again only after the clock has gone
    // back.
    if (lastTimeReceivedReward <= now) return;
    lastTimeReceivedReward = now;
    TimeMethods::SaveTime(savedTime_KEY, now);
}

int64_t DailyRewardManager::RemainingTicks() {
    // With no calendar the full period is reported, in step with TimeExpired, which then never
    // says a reward is due.
    if (!configured_) return timeToPass;
    AnchorToNow();
    const int64_t left = lastTimeReceivedReward + timeToPass - TimeMethods::NowTicks();
    // Received at 10:00 with a 24-hour wait, 22 hours are left at 12:00; once overdue the answer
    // is 0. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    return std::clamp<int64_t>(left, 0, std::max<int64_t>(timeToPass, 0));
}

bool DailyRewardManager::TimeExpired() {
    if (!configured_) return false;
    AnchorToNow();
    return TimeMethods::NowTicks() - (lastTimeReceivedReward + timeToPass) >= 0;
}

std::string DailyRewardManager::FormatRemaining(int64_t ticks) {
    // Parts of a second are cut off and negative input counts as 0. Hours do not roll over into
    // days: 90061 seconds give "25:01:01".
    const int64_t total = std::max<int64_t>(ticks, 0) / TimeMethods::kTicksPerSecond;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return buf;
}

std::string DailyRewardManager::GetRemainingTime() {
    if (TimeExpired()) return "00:00:00";
    return FormatRemaining(RemainingTicks());
}

int DailyRewardManager::GetRewardAmount() const {
    if (allDays.empty()) return 0;
    // Days count from 1 and indexes from 0. A day outside the calendar pays the nearest one: with
    // 7 days, day 0 gives the first reward and day 8 the last.
    const int index = std::clamp(currentDay - 1, 0, int(allDays.size()) - 1);
    return allDays[size_t(index)].rewardValue;
}

void DailyRewardManager::GoToNextDay() {
    currentDay += 1;
    // After day 7 of 7 the calendar either starts again at day 1 or stays on day 7, as resetAtEnd
    // says.
    if (currentDay > int(allDays.size())) currentDay = resetAtEnd ? 1 : int(allDays.size());
    TimeMethods::SaveDay(currentDay_KEY, currentDay);
    // The wait runs from this moment and not from when the reward fell due, so days left unclaimed
    // do not pile up.
    lastTimeReceivedReward = TimeMethods::NowTicks();
    TimeMethods::SaveTime(savedTime_KEY, lastTimeReceivedReward);
    Trace("next day " + std::to_string(currentDay));
    Changed.Invoke();
}

void DailyRewardManager::Claim(bool claimWithAds) {
    // One claim per due reward: a second press before the day moves on pays nothing.
    if (claimPending_ || !TimeExpired()) return;
    StatusUI* status = StatusUI::Instance();
    Ref<DailyRewardManager> self(this);
    if (!claimWithAds) {
        const int amount = GetRewardAmount();
        // Just one of these branches runs, so the amount is handed on once; adding it straight to
        // the progress is the last resort.
        if (status) {
            status->ShowRewardInfo(amount);
        } else if (VfxManager* vfx = VfxManager::Instance()) {
            vfx->SpawnDiamonsVfx(amount, {0, 0}, nullptr);
        } else {
            PlayerProgress::Current().AddDiamons(amount);
        }
        // TimeExpired stays true until GoToNextDay runs half a second later, so this flag alone
        // blocks a second claim in between.
        claimPending_ = true;
        Helper::DelayedCall(this, 0.5f, [self] {
            if (!self) return;
            self->claimPending_ = false;
            self->GoToNextDay();
        });
        return;
    }
    if (!Helper::IsInternetConnected()) {
        if (status) status->ShowNoInternetConnectionInfo();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    // With no ad ready the claim ends here and the day does not move, so the reward stays due.
    if (!ads || !ads->IsRewardedAdsLoaded()) return;
    // Read now, because GoToNextDay changes currentDay before the ad is shown and the amount would
    // then be the next day's.
    ads->rewardAmount = GetRewardAmount();
    ads->rewardMultiplier = claimMultiplier;
    claimPending_ = true;
    Helper::DelayedCall(this, 0.2f, [self] {
        if (!self) return;
        if (StatusUI* s = StatusUI::Instance()) s->ShowLoadingStatus();
        self->claimPending_ = false;
        self->GoToNextDay();
        Helper::DelayedCall(self.Get(), 0.5f, [] {
            if (AdsManager* a = AdsManager::Instance()) a->ShowRewardedAds("", RewardedAdsType::DailyReward);
        });
    });
}

void DailyRewardManager::CheckAndShowPopup() {
    if (!TimeExpired()) return;
    const GameManager* game = GameManager::Instance();
    const float played = game ? game->sessionPlayTime : 0;
    // On the first opening of the game the popup also waits for playTimeToShow of play; from the
    // second on, a due reward is enough. Without a GameManager the time played counts as 0.
    if (PlayerProgress::Current().GameOpenCount() <= 1 && played < playTimeToShow) return;
    ShowPopup();
}

void DailyRewardManager::ShowPopup() {
    if (dailyRewardPopup) dailyRewardPopup->Show(nullptr, true);
}

void DailyRewardManager::Reset() {
    // With the time gone, the next Configure can make the first reward due at once if the settings
    // allow it. The fields in memory keep their old values until then, so callers follow this with
    // Initialize.
    Prefs::DeleteKey(savedTime_KEY);
    Prefs::SetInt(currentDay_KEY, 0);
    Prefs::Flush();
    initialized = false;
}

void DailyRewardManager::Trace(const std::string& text) const {
    if (debug) Log::Info("DailyRewardManager: " + text);
}
}  // namespace DailyRewards
