// A banner of the house-ad network: loads like the other kinds, then the network's strip shows a
// promotion, changed now and then; a tap on it counts as opening the banner.
#pragma once
#include <memory>

#include "engine/Object.h"
#include "sdk/AdTypes.h"
#include "sdk/IBannerView.h"

class HouseAdNetwork;

class HouseBannerView : public IBannerView, public std::enable_shared_from_this<HouseBannerView> {
  public:
    HouseBannerView(HouseAdNetwork* network, BannerSize size, int position);
    ~HouseBannerView() override;

    void Load() override;
    void Hide() override;
    void Destroy() override;
    bool IsLoaded() const override { return loaded_; }
    bool IsVisible() const override { return visible_; }

    BannerSize size() const { return size_; }
    int position() const { return position_; }
    bool destroyed() const { return destroyed_; }
    // The network's strip was tapped while this banner showed.
    void Clicked();
    // Next promotion (the network calls it every few tens of seconds while this banner shows).
    void Refresh();

  private:
    void FinishLoad(int token);

    // The handle may outlive the network: then it shows and loads nothing.
    Ref<HouseAdNetwork> network_;
    BannerSize size_;
    int position_;
    bool loading_ = false, loaded_ = false, visible_ = false, destroyed_ = false;
    int token_ = 0;
    int failures_ = 0;
};
