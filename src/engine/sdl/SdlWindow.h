// The desktop/mobile window: shows the software canvas and turns SDL events into PlatformEvents.
// On X11 the canvas goes straight to the window's own surface, and a small change sends only its
// rectangles; elsewhere (or with BRIXORA_PRESENT=renderer) through an SDL_Renderer's texture.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/sdl/SdlGamepad.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlWindow : public IWindow {
  public:
    // Opens a resizable window (540x960 when a size is not positive); nullptr with *error set on failure.
    static std::unique_ptr<SdlWindow> Create(int width, int height, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool PollEvent(PlatformEvent& out) override;
    void DrawableSize(int& w, int& h) const override;
    float PixelScale() const override;
    void Present(const PixelCanvas& canvas) override;
    void Present(const PixelCanvas& canvas, const std::vector<IRect>& changed) override;
    void WaitForEvent(int timeoutMs) override;
    void PresentColor(Color c) override;
    void SetIcon(const PixelCanvas& art) override;
    int RefreshRate() const override;
    bool PresentIsPaced() const override { return vsync_; }

  private:
    SdlWindow() = default;
    bool Translate(const union SDL_Event& e, PlatformEvent& out);
    void PresentToSurface(const PixelCanvas& canvas, const std::vector<IRect>& changed);
    bool TranslateWindowEvent(const union SDL_Event& e, PlatformEvent& out);
    bool SetBackground(bool background, PlatformEvent& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlGamepad> gamepad_;
    int textureW_ = 0, textureH_ = 0;
    int reportedW_ = 0, reportedH_ = 0;  // last Resize sent, so paired SDL size events yield one
    bool background_ = false;
    bool fingerDown_ = false;
    bool vsync_ = false;
    bool surface_ = false;  // presents through the window surface, without a renderer
    int64_t finger_ = 0;    // the touch that drives the pointer
};
