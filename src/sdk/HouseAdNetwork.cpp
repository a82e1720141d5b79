/*
 * Acts as an advertising platform using timers and seeded draws, and ties banner handles to the
 * single strip on screen. Awake must run before the draws are used, since it seeds the generator;
 * it also registers this network if no platform is current. Delayed answers go through After,
 * which runs them in a coroutine at least one frame later. A displayed banner is refreshed by a
 * timer that displays it again, which sets the next timer.
 */
#include "sdk/HouseAdNetwork.h"

#include "engine/GameObject.h"
#include "sdk/AdPlatform.h"

HouseAdNetwork::HouseAdNetwork()
    : interstitial_(std::make_unique<HouseFullScreenAd>(*this, HouseFullScreenAd::Kind::Interstitial)),
      rewarded_(std::make_unique<HouseFullScreenAd>(*this, HouseFullScreenAd::Kind::Rewarded)),
      rewardedInterstitial_(
          std::make_unique<HouseFullScreenAd>(*this, HouseFullScreenAd::Kind::RewardedInterstitial)),
      appOpen_(std::make_unique<HouseFullScreenAd>(*this, HouseFullScreenAd::Kind::AppOpen)) {}

// Delegating gives the copy four advertisements bound to itself, not to the source. Initialization
// state, callback and displayed banner start afresh.
HouseAdNetwork::HouseAdNetwork(const HouseAdNetwork& o) : HouseAdNetwork() {
    settings = o.settings;
    screen = o.screen;
    bannerStrip = o.bannerStrip;
}

HouseAdNetwork::~HouseAdNetwork() {
    if (AdPlatform::Current() == this) AdPlatform::SetCurrent(nullptr);
}

void HouseAdNetwork::Awake() {
    random_.seed(settings.seed);
    if (!AdPlatform::Current()) AdPlatform::SetCurrent(this);
    Ref<HouseAdNetwork> self(this);
    if (bannerStrip)
        bannerStrip->onClicked = [self](const std::string& game) {
            if (self) self->OnStripClicked(game);
        };
}

void HouseAdNetwork::OnDestroy() {
    if (AdPlatform::Current() == this) AdPlatform::SetCurrent(nullptr);
    if (screen) screen->Close();
    if (bannerStrip) bannerStrip->Conceal();
}

void HouseAdNetwork::Initialize() {
    // Ignored while pending or once successful. A failure leaves both flags false, so a later call
    // tries again.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    Ref<HouseAdNetwork> self(this);
    After(settings.initializationDelay, [self] {
        if (!self) return;
        self->initializing_ = false;
        const bool ok = !self->settings.initializationFails;
        self->initialized_ = ok;
        // Read when the delay ends, so a callback set after Initialize was called is still used.
        if (self->onInitialized_)
            self->onInitialized_(ok, ok ? "" : "The advertising network is not reachable");
    });
}

std::shared_ptr<IBannerView> HouseAdNetwork::CreateBanner(BannerSize size, int position) {
    return std::make_shared<HouseBannerView>(this, size, position);
}

void HouseAdNetwork::After(float seconds, std::function<void()> fn) {
    StartCoroutine(Delay(seconds, std::move(fn)));
}

Routine HouseAdNetwork::Delay(float seconds, std::function<void()> fn) {
    // Never within the caller's own call, as a platform answers from its own thread.
    co_await NextFrame{};
    if (seconds > 0) co_await WaitForSecondsRealtime{seconds};
    if (fn) fn();
}

float HouseAdNetwork::NextLoadDelay() {
    std::uniform_real_distribution<float> spread(0.5f, 1.5f);
    // A loadDelay of 1.5 gives 0.75 to 2.25 seconds. All draws share one generator, so results
    // repeat only if the calls come in the same order.
    return settings.loadDelay * spread(random_);
}

bool HouseAdNetwork::NextLoadFills() {
    if (settings.loadMode == HouseAdSettings::LoadMode::Fail) return false;
    std::uniform_real_distribution<float> draw(0.f, 1.f);
    // The draw comes first, so it is used up even at a full rate and later draws do not shift with
    // the rate. The second test covers a float draw that rounds up to 1.
    return draw(random_) < settings.fillRate || settings.fillRate >= 1;
}

double HouseAdNetwork::NextPick() {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return draw(random_);
}

bool HouseAdNetwork::DisplayBanner(HouseBannerView& banner) {
    if (!bannerStrip || !bannerStrip->Display(NextPick())) return false;
    displayedBanner_ = banner.weak_from_this();
    displayedBannerId_ = &banner;
    ScheduleBannerRefresh();
    return true;
}

// Only the banner displayed last can take the strip down; one that has been replaced changes
// nothing here.
void HouseAdNetwork::ConcealBanner(const HouseBannerView* banner) {
    // Compared by address: a handle being destroyed can no longer be locked.
    if (banner != displayedBannerId_) return;
    displayedBanner_.reset();
    displayedBannerId_ = nullptr;
    // Makes the pending refresh timer stale.
    ++bannerToken_;
    if (bannerStrip) bannerStrip->Conceal();
}

void HouseAdNetwork::ScheduleBannerRefresh() {
    // Each display outdates earlier timers: if this one holds 1 and a conceal raises the token to
    // 2, it does nothing when it fires.
    const int token = ++bannerToken_;
    Ref<HouseAdNetwork> self(this);
    After(settings.bannerRefresh, [self, token] {
        if (!self || token != self->bannerToken_) return;
        if (auto banner = self->displayedBanner_.lock()) banner->Refresh();
    });
}

void HouseAdNetwork::OnStripClicked(const std::string& game) {
    // The handle may be gone while the strip is still up; the choice is announced either way.
    if (auto banner = displayedBanner_.lock()) banner->Clicked();
    OnPromotionChosen.Invoke(game);
}
