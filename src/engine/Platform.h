// What the frame loop needs from a window backend (SDL, or none when headless).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelCanvas.h"

// Escape also stands for a phone's Back; the digits pick tray pieces.
enum class KeyCode { None, Left, Right, Up, Down, Escape, Space, Enter, Tab, Digit1, Digit2, Digit3 };

struct PlatformEvent {
    enum class Type { Quit, PointerDown, PointerUp, PointerMove, Key, Resize, Background, Foreground };
    Type type = Type::Quit;
    Vec2 pos;  // window pixels, origin top-left
    KeyCode key = KeyCode::None;
    int width = 0, height = 0;  // Resize
};

class IWindow {
  public:
    virtual ~IWindow() = default;
    virtual bool PollEvent(PlatformEvent& out) = 0;
    // Size of the drawable in pixels (high-DPI aware).
    virtual void DrawableSize(int& w, int& h) const = 0;
    // Scale from window (event) coordinates to drawable pixels.
    virtual float PixelScale() const = 0;
    virtual void Present(const PixelCanvas& canvas) = 0;
    // The same, when only `changed` differs from the canvas last presented.
    virtual void Present(const PixelCanvas& canvas, const std::vector<IRect>& changed) { Present(canvas); }
    // Shows one plain colour at once, before anything is drawn (the launch screen).
    virtual void PresentColor(Color c) {}
    // Sleeps until an event is waiting (left in the queue) or `timeoutMs` passed; -1 waits for
    // the next event however long it takes.
    virtual void WaitForEvent(int timeoutMs) {}
    // The display's refresh rate, for pacing the frames that draw.
    virtual int RefreshRate() const { return 60; }
    // True when Present itself waits for the display's refresh.
    virtual bool PresentIsPaced() const { return false; }
};

// Services of the device; the headless build has no-op versions.
namespace Platform {
void Vibrate();                             // rumble on a connected game controller, else nothing
bool OpenUrl(const std::string& httpsUrl);  // system browser; only http(s) addresses are opened
}  // namespace Platform
