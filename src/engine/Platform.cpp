/*
 * Holds the running backend and the optional web-address override in function-local statics, and
 * forwards calls to them. A null backend fills the slot until Install replaces it, so Current has
 * an object to return from the first call. An address must pass the syntax check before it reaches
 * the override or, with none set, the backend.
 */
#include "engine/Platform.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {
// No window, no sound, no per-user folder: what unit tests run on.
class NullPlatform : public IPlatform {
  public:
    std::unique_ptr<IWindow> OpenWindow(int, int, std::string* error) override {
        if (error) *error = "no display on this platform";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> OpenAudio() override { return nullptr; }
    std::string UserDataFolder(std::string* error) override {
        if (error) *error = "no folder for saved data on this platform";
        return "";
    }
    void RunFrameLoop(const std::function<bool()>& frame) override {
        while (frame()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
};

std::unique_ptr<IPlatform>& Installed() {
    static std::unique_ptr<IPlatform> platform = std::make_unique<NullPlatform>();
    return platform;
}

bool SafeUrl(const std::string& url) {
    const char* scheme = url.rfind("https://", 0) == 0  ? "https://"
                         : url.rfind("http://", 0) == 0 ? "http://"
                                                        : nullptr;
    if (!scheme || url.size() <= std::char_traits<char>::length(scheme)) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and get refused as control
    // characters.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}
}  // namespace

namespace Platform {
void Install(std::unique_ptr<IPlatform> platform) {
    // The previous backend is destroyed here, so references obtained from Current() before this
    // dangle.
    Installed() = platform ? std::move(platform) : std::make_unique<NullPlatform>();
}

IPlatform& Current() {
    return *Installed();
}

void Vibrate() {
    Current().Vibrate();
}

namespace {
std::function<bool(const std::string&)>& UrlOverride() {
    static std::function<bool(const std::string&)> f;
    return f;
}
}  // namespace

bool OpenUrl(const std::string& url) {
    if (!SafeUrl(url)) return false;
    if (UrlOverride()) return UrlOverride()(url);
    return Current().OpenWebAddress(url);
}

void SetUrlOverride(std::function<bool(const std::string&)> open) {
    UrlOverride() = std::move(open);
}
}  // namespace Platform
