// The page's canvas as the window: presents the software frame with putImageData and turns pointer,
// key, gamepad, size and visibility events of the page into PlatformEvents.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/Platform.h"

class WebWindow : public IWindow {
  public:
    // Binds the canvas with id "brixora"; nullptr with *error set when the page has none.
    static std::unique_ptr<WebWindow> Create(std::string* error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool PollEvent(PlatformEvent& out) override;
    void DrawableSize(int& w, int& h) const override;
    float PixelScale() const override;
    void Present(const PixelCanvas& canvas) override;

    // From the page script.
    static WebWindow* Current();
    void Push(const PlatformEvent& e);
    void SetSize(int width, int height, float pixelScale);

  private:
    WebWindow() = default;
    std::deque<PlatformEvent> queue_;
    int width_ = 540, height_ = 960;
    float scale_ = 1;
};
