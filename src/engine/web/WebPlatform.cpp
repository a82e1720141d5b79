#include "engine/web/WebPlatform.h"

#include <emscripten.h>

#include "engine/Engine.h"
#include "engine/web/FrameStats.h"
#include "engine/web/WebAudioDevice.h"
#include "engine/web/WebWindow.h"

namespace {
EM_JS(void, brixora_js_written, (const char* path), { Module['brixora'].written(UTF8ToString(path)); });
EM_JS(void, brixora_js_vibrate, (), { Module['brixora'].vibrate(); });
EM_JS(int, brixora_js_open_url, (const char* url),
      { return Module['brixora'].openUrl(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, brixora_js_quit, (), { Module['brixora'].quit(); });
EM_JS(void, brixora_js_page_address, (char* out, int size),
      { stringToUTF8(Module['brixora'].pageAddress(), out, size); });

// Kept at file scope because Emscripten's main loop takes a plain function without arguments; it
// must be set before the loop starts.
std::function<bool()> g_frame;

// Shorter waits are not worth stopping the frames for.
constexpr double kRestAtLeast = 0.1;

bool Frame() {
    FrameStats::Begin();
    bool more = g_frame();
    FrameStats::End();
    if (more) {
        // Nothing due: the page sleeps instead of waking for every display frame.
        const double due = Engine::Instance().SecondsUntilNextFrame();
        if (due >= kRestAtLeast && WebWindow::Current()) WebWindow::Current()->Rest(due);
        return true;
    }
    emscripten_cancel_main_loop();
    brixora_js_quit();
    return false;
}

void Step() {
    Frame();
}
}  // namespace

std::unique_ptr<IWindow> WebPlatform::OpenWindow(int, int, std::string* error) {
    return WebWindow::Create(error);
}

std::unique_ptr<AudioDevice> WebPlatform::OpenAudio() {
    return WebAudio::Open();
}

std::string WebPlatform::UserDataFolder(std::string*) {
    return "/data";
}

void WebPlatform::FileWritten(const std::string& path) {
    if (path.rfind("/data/", 0) == 0) brixora_js_written(path.c_str());
}

void WebPlatform::RunFrameLoop(const std::function<bool()>& frame) {
    g_frame = frame;
    WebWindow::SetStep(Frame);
    // Frames come from requestAnimationFrame once this returns. No simulated endless loop: its
    // unwinding exception would run the destructors of everything the frame refers to.
    emscripten_set_main_loop(Step, 0, 0);
}

void WebPlatform::Vibrate() {
    brixora_js_vibrate();
}

bool WebPlatform::OpenWebAddress(const std::string& url) {
    return brixora_js_open_url(url.c_str()) != 0;
}

std::string WebPlatform::PageAddress() const {
    // An address longer than this is no page of ours.
    char text[2048] = {};
    brixora_js_page_address(text, int(sizeof text));
    return text;
}

std::unique_ptr<IPlatform> Platform::CreateDefault() {
    return std::make_unique<WebPlatform>();
}
