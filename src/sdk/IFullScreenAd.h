// One full-screen advertisement kind of a platform (interstitial, rewarded, rewarded interstitial
// or app-open): load, ask whether one is ready, show it. Every event arrives on the main thread.
#pragma once
#include <string>

#include "engine/Event.h"

class IFullScreenAd {
  public:
    virtual ~IFullScreenAd() = default;

    Event<> OnLoaded;
    Event<std::string> OnLoadFailed;
    Event<> OnOpening;
    Event<> OnOpened;
    Event<std::string> OnOpenFailed;
    Event<> OnClosed;
    Event<> OnEarned;  // rewarded kinds only: watched long enough for the reward

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // An advertisement that is not ready answers with OnOpenFailed.
    virtual void Show(const std::string& placement = "") = 0;
    // When on, the platform loads again by itself after a failed load.
    virtual void SetRetryAfterLoadFailure(bool retry) = 0;
};
