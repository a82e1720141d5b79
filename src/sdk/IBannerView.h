// A banner handle of an advertising platform: once loaded the platform displays it by itself.
#pragma once
#include <string>

#include "engine/Event.h"

class IBannerView {
  public:
    virtual ~IBannerView() = default;

    Event<> OnLoaded;
    Event<std::string> OnFailedToLoad;
    Event<> OnOpened;  // the player followed the banner
    Event<std::string> OnFailedToOpen;
    Event<> OnClosed;  // the player came back from it

    virtual void Load() = 0;
    virtual void Hide() = 0;
    // The handle stays valid but shows and loads nothing more.
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;
};
