#include "engine/web/WebWindow.h"

#include <emscripten.h>

#include "engine/Engine.h"

namespace {
WebWindow* g_window = nullptr;
bool g_hidden = false;

EM_JS(int, brixora_js_attach, (), { return Module['brixora'].attach() ? 1 : 0; });
EM_JS(void, brixora_js_present, (const uint8_t* pixels, int w, int h),
      { Module['brixora'].present(pixels, w, h); });
EM_JS(void, brixora_js_present_rects, (const uint8_t* pixels, int w, int h, const int* rects, int n),
      { Module['brixora'].present(pixels, w, h, rects, n); });
EM_JS(void, brixora_js_poll_gamepads, (), { Module['brixora'].pollGamepads(); });
EM_JS(void, brixora_js_rest, (double ms), { Module['brixora'].rest(ms); });
EM_JS(void, brixora_js_unrest, (), { Module['brixora'].unrest(); });

KeyCode KeyOf(int code) {
    switch (code) {
        case 1:
            return KeyCode::Left;
        case 2:
            return KeyCode::Right;
        case 3:
            return KeyCode::Up;
        case 4:
            return KeyCode::Down;
        case 5:
            return KeyCode::Escape;
        case 6:
            return KeyCode::Space;
        case 7:
            return KeyCode::Enter;
        default:
            return KeyCode::None;
    }
}
}  // namespace

std::unique_ptr<WebWindow> WebWindow::Create(std::string* error) {
    std::unique_ptr<WebWindow> w(new WebWindow());
    g_window = w.get();  // attaching reports the first size at once
    if (!brixora_js_attach()) {
        g_window = nullptr;
        if (error) *error = "the page has no canvas with id \"brixora\"";
        return nullptr;
    }
    w->queue_.clear();  // the first size is read through DrawableSize, not as a change
    return w;
}

WebWindow::~WebWindow() {
    if (g_window == this) g_window = nullptr;
}

WebWindow* WebWindow::Current() {
    return g_window;
}

bool WebWindow::PollEvent(PlatformEvent& out) {
    if (queue_.empty()) brixora_js_poll_gamepads();
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

void WebWindow::DrawableSize(int& w, int& h) const {
    w = width_, h = height_;
}

float WebWindow::PixelScale() const {
    return scale_;
}

void WebWindow::Present(const PixelCanvas& canvas) {
    brixora_js_present(canvas.Data(), canvas.Width(), canvas.Height());
}

void WebWindow::Present(const PixelCanvas& canvas, const std::vector<IRect>& changed) {
    std::vector<int> rects;
    rects.reserve(changed.size() * 4);
    for (const IRect& r : changed) rects.insert(rects.end(), {r.x, r.y, r.w, r.h});
    brixora_js_present_rects(canvas.Data(), canvas.Width(), canvas.Height(), rects.data(),
                             int(changed.size()));
}

void WebWindow::Push(const PlatformEvent& e) {
    queue_.push_back(e);
    Wake();
}

bool WebWindow::Rest(double seconds) {
    if (resting_) return true;
    if (!queue_.empty()) return false;
    resting_ = true;
    restStart_ = emscripten_get_now();
    emscripten_pause_main_loop();
    brixora_js_rest(seconds < 1e6 ? seconds * 1000 : -1);  // past that, a timer would overflow
    return true;
}

namespace {
bool (*g_step)() = nullptr;
}

void WebWindow::SetStep(bool (*step)()) {
    g_step = step;
}

void WebWindow::RestOver() {
    if (!resting_) return;
    if (!g_step) return Wake();
    resting_ = false;
    idleMs_ += emscripten_get_now() - restStart_;
    brixora_js_unrest();
    // Awake after the frame: something is due within a few frames, which animation frames pace.
    if (g_step() && !resting_) emscripten_resume_main_loop();
}

void WebWindow::Wake() {
    if (!resting_) return;
    resting_ = false;
    idleMs_ += emscripten_get_now() - restStart_;
    brixora_js_unrest();
    emscripten_resume_main_loop();
}

float WebWindow::TakeIdleSeconds() {
    const float s = float(idleMs_ / 1000);
    idleMs_ = 0;
    return s;
}

void WebWindow::SetSize(int width, int height, float pixelScale) {
    scale_ = pixelScale > 0 ? pixelScale : 1;
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    PlatformEvent e;
    e.type = PlatformEvent::Type::Resize;
    e.width = width, e.height = height;
    Push(e);
}

// Called by the page script (brixora-web.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void brixora_web_resize(int width, int height, float pixelScale) {
    if (g_window && width > 0 && height > 0) g_window->SetSize(width, height, pixelScale);
}

// A rest is over: its time ran out, a gamepad was touched, or an answer arrived from the network.
EMSCRIPTEN_KEEPALIVE void brixora_web_wake() {
    if (g_window) g_window->Wake();
}

EMSCRIPTEN_KEEPALIVE void brixora_web_rest_over() {
    if (g_window) g_window->RestOver();
}

// type: 0 down, 1 up, 2 move; page (CSS) pixels from the canvas's top-left corner.
EMSCRIPTEN_KEEPALIVE void brixora_web_pointer(int type, float x, float y) {
    if (!g_window) return;
    PlatformEvent e;
    e.type = type == 0   ? PlatformEvent::Type::PointerDown
             : type == 1 ? PlatformEvent::Type::PointerUp
                         : PlatformEvent::Type::PointerMove;
    e.pos = {x, y};
    g_window->Push(e);
}

// Notches of a wheel over the canvas (positive away from the player), at page (CSS) pixels.
EMSCRIPTEN_KEEPALIVE void brixora_web_wheel(float x, float y, float notches) {
    if (!g_window) return;
    PlatformEvent e;
    e.type = PlatformEvent::Type::Wheel;
    e.pos = {x, y};
    e.wheel = notches;
    g_window->Push(e);
}

EMSCRIPTEN_KEEPALIVE void brixora_web_key(int code) {
    if (!g_window || KeyOf(code) == KeyCode::None) return;
    PlatformEvent e;
    e.type = PlatformEvent::Type::Key;
    e.key = KeyOf(code);
    g_window->Push(e);
}

// A hidden page gets no animation frames, so going to the background is handled at once: the
// components hear of it and the preferences are written before the page may be discarded.
EMSCRIPTEN_KEEPALIVE void brixora_web_visibility(int hidden) {
    if (g_window) g_window->Wake();
    if (bool(hidden) == g_hidden) return;
    g_hidden = hidden;
    Engine::Instance().SetApplicationPaused(g_hidden);
}
}
