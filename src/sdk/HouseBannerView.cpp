#include "sdk/HouseBannerView.h"

#include <algorithm>
#include <cmath>

#include "sdk/HouseAdNetwork.h"

HouseBannerView::HouseBannerView(HouseAdNetwork* network, BannerSize size, int position)
    : network_(network), size_(size), position_(position) {}

HouseBannerView::~HouseBannerView() {
    // A handle let go while on screen takes its strip with it.
    if (visible_ && network_) network_->ConcealBanner(this);
}

void HouseBannerView::Load() {
    if (destroyed_ || loading_ || !network_) return;
    loading_ = true;
    const int token = ++token_;
    if (network_->settings.loadMode == HouseAdSettings::LoadMode::Never) return;
    // The caller may let the banner go before its load ends.
    std::weak_ptr<HouseBannerView> weak = weak_from_this();
    network_->After(network_->NextLoadDelay(), [weak, token] {
        if (auto self = weak.lock()) self->FinishLoad(token);
    });
}

void HouseBannerView::FinishLoad(int token) {
    if (token != token_ || destroyed_ || !network_) return;
    loading_ = false;
    if (!network_->NextLoadFills()) {
        ++failures_;
        OnFailedToLoad.Invoke("No advertisement to fill the request");
        // Banners keep trying by themselves, as mediation banners do.
        std::weak_ptr<HouseBannerView> weak = weak_from_this();
        network_->After(float(std::pow(2.0, std::min(failures_, 6))), [weak] {
            if (auto self = weak.lock(); self && !self->loaded_) self->Load();
        });
        return;
    }
    failures_ = 0;
    loaded_ = true;
    // A loaded banner is on screen until hidden; the platform shows it by itself.
    visible_ = network_->DisplayBanner(*this);
    OnLoaded.Invoke();
}

void HouseBannerView::Hide() {
    if (!visible_) return;
    visible_ = false;
    if (network_) network_->ConcealBanner(this);
}

void HouseBannerView::Destroy() {
    Hide();
    destroyed_ = true;
    loaded_ = loading_ = false;
    ++token_;
}

void HouseBannerView::Clicked() {
    if (!visible_) return;
    OnOpened.Invoke();
    OnClosed.Invoke();
}

void HouseBannerView::Refresh() {
    if (visible_ && network_) network_->DisplayBanner(*this);
}
