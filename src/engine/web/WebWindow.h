// The page's canvas as the window: presents the software frame with putImageData (the changed
// rectangles only) and turns pointer, key, gamepad, size and visibility events of the page into
// PlatformEvents. While nothing is due the page asks for no frames (Rest) until input arrives.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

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
    // Only the changed rectangles are copied to the page's canvas.
    void Present(const PixelCanvas& canvas, const std::vector<IRect>& changed) override;
    float TakeIdleSeconds() override;

    // From the page script.
    static WebWindow* Current();
    void Push(const PlatformEvent& e);
    void SetSize(int width, int height, float pixelScale);
    // Stops the page's animation frames while nothing is due for `seconds` (infinity: until
    // input); false when input is already waiting. Any input, or the time running out, wakes it.
    bool Rest(double seconds);
    void Wake();
    // The rest's time ran out. The frame that is due runs in the timer's own task, so a frame
    // that finds nothing to animate rests again without waking the page for an animation frame
    // too; `step` is one frame, false once the app quits.
    void RestOver();
    static void SetStep(bool (*step)());

  private:
    WebWindow() = default;
    std::deque<PlatformEvent> queue_;
    int width_ = 540, height_ = 960;
    float scale_ = 1;
    bool resting_ = false;
    double restStart_ = 0, idleMs_ = 0;
};
