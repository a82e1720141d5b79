// One advertisement kind of the house-ad network: loads after a seeded delay (or fails, or never
// arrives, as the settings say), then shows on the network's screen. Retries failed loads with a
// growing pause when asked to.
#pragma once
#include <string>

#include "sdk/IFullScreenAd.h"

class HouseAdNetwork;

class HouseFullScreenAd : public IFullScreenAd {
  public:
    enum class Kind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    enum class State { Idle, Loading, Loaded, Showing };

    HouseFullScreenAd(HouseAdNetwork& network, Kind kind) : network_(network), kind_(kind) {}

    void Load() override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show(const std::string& placement = "") override;
    void SetRetryAfterLoadFailure(bool retry) override { retry_ = retry; }

    Kind kind() const { return kind_; }
    State state() const { return state_; }

  private:
    void FinishLoad(int token);
    void Fail(const std::string& error);

    HouseAdNetwork& network_;
    Kind kind_;
    State state_ = State::Idle;
    bool retry_ = false;
    int failures_ = 0;
    int token_ = 0;
};
