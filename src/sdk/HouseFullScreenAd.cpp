/*
 * Moves one advertisement kind through Idle, Loading, Loaded and Showing, with the network
 * supplying the timers, the random draws and the screen. Load schedules FinishLoad, which ends in
 * Loaded or back in Idle; Show proceeds from Loaded alone, and the screen's close callback returns
 * the state to Idle. Closing starts no new load here, so the next advertisement needs another
 * Load.
 */
#include "sdk/HouseFullScreenAd.h"

#include <algorithm>
#include <cmath>

#include "sdk/HouseAdNetwork.h"

void HouseFullScreenAd::Load() {
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    const int token = ++token_;
    // The state stays Loading in this mode, so later Load calls return at once and no event
    // arrives.
    if (network_.settings.loadMode == HouseAdSettings::LoadMode::Never) return;
    network_.After(network_.NextLoadDelay(), [this, token] { FinishLoad(token); });
}

void HouseFullScreenAd::FinishLoad(int token) {
    if (token != token_ || state_ != State::Loading) return;
    if (network_.NextLoadFills()) {
        state_ = State::Loaded;
        failures_ = 0;
        OnLoaded.Invoke();
        return;
    }
    // Idle is set before the event so that a listener may call Load itself; a retry that falls due
    // while that load runs then does nothing.
    state_ = State::Idle;
    ++failures_;
    OnLoadFailed.Invoke("No advertisement to fill the request");
    if (!retry_) return;
    // 2, 4, 8 ... up to 64 seconds between attempts.
    const float pause = float(std::pow(2.0, std::min(failures_, 6)));
    network_.After(pause, [this] {
        if (state_ == State::Idle) Load();
    });
}

void HouseFullScreenAd::Fail(const std::string& error) {
    // Answered a frame later, as a platform would: the caller's own call has returned by then.
    network_.After(0, [this, error] { OnOpenFailed.Invoke(error); });
}

void HouseFullScreenAd::Show(const std::string& placement) {
    if (state_ != State::Loaded) return Fail("The advertisement is not ready");
    HouseAdScreen* screen = network_.screen.Get();
    if (!screen) return Fail("There is no screen to show advertisements on");
    if (screen->IsShowing()) return Fail("Another advertisement is showing");
    // The screen may outlive the network: every callback checks that the network (and so this
    // advertisement) is still there.
    Ref<HouseAdNetwork> owner(&network_);
    HouseAdScreen::Callbacks callbacks;
    callbacks.onEarned = [this, owner] {
        if (owner) OnEarned.Invoke();
    };
    callbacks.onClosed = [this, owner] {
        if (!owner) return;
        state_ = State::Idle;
        OnClosed.Invoke();
    };
    callbacks.onPromotionChosen = [owner](const std::string& game) {
        if (owner) owner->OnPromotionChosen.Invoke(game);
    };
    const bool rewarded = kind_ == Kind::Rewarded || kind_ == Kind::RewardedInterstitial;
    const double pick = network_.NextPick();
    OnOpening.Invoke();
    const bool shown =
        rewarded ? screen->ShowRewarded(network_.settings.rewardedSeconds, pick, callbacks)
                 : screen->ShowInterstitial(network_.settings.interstitialCloseDelay, pick, callbacks);
    // OnOpening has already fired by now. The state is still Loaded, so Show can be tried again
    // without another load.
    if (!shown) return Fail("There is no promotion to show");
    state_ = State::Showing;
    OnOpened.Invoke();
}
