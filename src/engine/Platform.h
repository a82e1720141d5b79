// The platform interface: what the app needs from the device (window, sound output, data folder,
// frame pacing, vibration, web addresses). One backend implements it per platform (engine/sdl for
// the desktop, engine/web for browsers); the program installs one at start-up and the rest of the
// code never knows which runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Math.h"
#include "engine/PixelCanvas.h"

// Escape also stands for a phone's Back; the digits pick tray pieces.
enum class KeyCode { None, Left, Right, Up, Down, Escape, Space, Enter, Tab, Digit1, Digit2, Digit3 };

struct PlatformEvent {
    enum class Type { Quit, PointerDown, PointerUp, PointerMove, Key, Resize, Background, Foreground, Wheel };
    Type type = Type::Quit;
    Vec2 pos;  // window pixels, origin top-left
    KeyCode key = KeyCode::None;
    bool repeat = false;        // Key: the key is held and the system repeats it
    int width = 0, height = 0;  // Resize
    float wheel = 0;            // Wheel: notches at `pos`, positive away from the player (scrolls up)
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
    // The picture the desktop shows for the window (title bar, task switcher).
    virtual void SetIcon(const PixelCanvas& art) {}
    // Sleeps until an event is waiting (left in the queue) or `timeoutMs` passed; -1 waits for
    // the next event however long it takes.
    virtual void WaitForEvent(int timeoutMs) {}
    // Seconds the platform's own loop rested between frames since the last call (a browser's loop
    // stops asking for frames while nothing is due): time that passed with nothing running.
    virtual float TakeIdleSeconds() { return 0; }
    // The display's refresh rate, for pacing the frames that draw.
    virtual int RefreshRate() const { return 60; }
    // True when frames are already paced to the display (Present waits for the refresh, or the
    // platform calls each frame at the refresh, as a browser does); the loop then never sleeps.
    virtual bool PresentIsPaced() const { return true; }
};

class IPlatform {
  public:
    virtual ~IPlatform() = default;
    // A window of about width x height pixels (540x960 when not positive); nullptr with *error set.
    virtual std::unique_ptr<IWindow> OpenWindow(int width, int height, std::string* error) = 0;
    // The sound output, or nullptr when there is none.
    virtual std::unique_ptr<AudioDevice> OpenAudio() = 0;
    // The per-user folder for saved data; "" with *error set when there is none.
    virtual std::string UserDataFolder(std::string* error) = 0;
    // A saved file was replaced, appended to or removed; storage that is not a plain disk persists
    // it now. May be called from the save writer's thread.
    virtual void FileWritten(const std::string& path) {}
    // Calls frame() once per display frame until it returns false. In a browser the page drives
    // the frames: this returns at once, and what frame() refers to must outlive the caller.
    virtual void RunFrameLoop(const std::function<bool()>& frame) = 0;
    virtual bool FramesOutliveCaller() const { return false; }
    virtual void Vibrate() {}
    // Opens an address already checked to be a plain http(s) one.
    virtual bool OpenWebAddress(const std::string& url) { return false; }
    // The address of the page the app runs in, without its fragment; "" outside a browser.
    virtual std::string PageAddress() const { return ""; }
};

namespace Platform {
// The backend this program was linked with (defined once per backend).
std::unique_ptr<IPlatform> CreateDefault();
// Installs the running backend; nullptr puts back the null platform tests run on.
void Install(std::unique_ptr<IPlatform> platform);
IPlatform& Current();

void Vibrate();                             // rumble or vibrate when the device can, else nothing
bool OpenUrl(const std::string& httpsUrl);  // system browser; only http(s) addresses are opened
// Runs that must start no program (headless and scripted ones) hand the addresses to `open`
// instead; none puts the browser back.
void SetUrlOverride(std::function<bool(const std::string&)> open);
}  // namespace Platform
