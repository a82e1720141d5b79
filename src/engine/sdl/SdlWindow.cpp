/*
 * Opens the desktop window, shows finished canvases in it and turns SDL events into the app's own.
 * Create settles on one of two ways to show a frame, the window's surface or a renderer with a
 * streaming texture, and the presenting methods branch on surface_ from then on. PollEvent drains
 * the SDL queue through Translate, which passes window events to TranslateWindowEvent and unknown
 * ones to the gamepad. The last reported size, the background flag and the tracked finger are
 * remembered between events, so repeated or competing ones are dropped.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// SDL counts subsystem starts, so Create and the destructor must use the same mask to stay
// balanced.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Keys the app has no use for become None, which Translate drops. The Android back key acts as
// Escape, and keypad digits and Enter match the main ones.
KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Digit3;
        default:
            return KeyCode::None;
    }
}

// X11 shows a window surface by copying only the rectangles asked for, with no GL context (a
// software GL driver alone takes tens of MB and presents the whole window for every change).
bool UseWindowSurface() {
    // The value "renderer" forces the renderer path; other values change nothing.
    const char* choice = std::getenv("BRIXORA_PRESENT");
    if (choice && std::strcmp(choice, "renderer") == 0) return false;
    // Null until SDL's video subsystem is started, so this has to be asked after
    // SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// Positions are in window coordinates, not drawable pixels; PixelScale gives the ratio between the
// two.
PlatformEvent Pointer(PlatformEvent::Type t, float x, float y) {
    PlatformEvent p;
    p.type = t;
    p.pos = {x, y};
    return p;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, std::string* error) {
    // Reads SDL's error text before the half-built window is destroyed, since the SDL calls made
    // in the destructor could replace it.
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // One bad side replaces both: 800 by 0 opens as 540 by 960.
    if (width <= 0 || height <= 0) width = 540, height = 960;
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail("SDL_Init");
    std::unique_ptr<SdlWindow> w(new SdlWindow());  // from here the destructor releases SDL
    w->window_ = SDL_CreateWindow("Brixora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail("SDL_CreateWindow");
    // SDL would otherwise put the surface on a GL texture of its own.
    if (UseWindowSurface() && SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"))
        w->surface_ = SDL_GetWindowSurface(w->window_) != nullptr;
    // SDL does not allow a window surface and a renderer on the same window, so this path returns
    // before a renderer is made. If no surface could be had, the renderer path below takes over.
    if (w->surface_) {
        w->gamepad_ = std::make_unique<SdlGamepad>();
        // Remembers the opening size, so a first size event with the same numbers is not reported
        // as a resize.
        w->DrawableSize(w->reportedW_, w->reportedH_);
        return w;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback where no accelerated one with vsync can be created.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail("SDL_CreateRenderer");
    SDL_RendererInfo info;
    // Asking for vsync does not guarantee it, so the flag is read back from the renderer that was
    // really created.
    w->vsync_ = SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->gamepad_ = std::make_unique<SdlGamepad>();
    w->DrawableSize(w->reportedW_, w->reportedH_);
    return w;
}

// Releases in reverse order of dependence: controllers while their subsystem still runs, the
// texture before its renderer, the renderer before its window. The checks matter when Create fails
// half way. The window surface belongs to the window and is not freed here.
SdlWindow::~SdlWindow() {
    gamepad_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// Size in pixels to draw at. On a high-density display the renderer's output can be larger than
// the window, for example 1080 for a window 540 wide. Without a renderer the window's own size is
// used, and without either both sides are 0.
void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

// Pixels per window unit, taken from the width: 1080 over 540 gives 2. Falls back to 1 when either
// width is 0.
float SdlWindow::PixelScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(dw, dh);
    return ww > 0 && dw > 0 ? float(dw) / float(ww) : 1.f;
}

// Copies the changed rectangles into the window surface, converting to its pixel format, and shows
// just those areas.
void SdlWindow::PresentToSurface(const PixelCanvas& canvas, const std::vector<IRect>& changed) {
    // Asked again each time: a resize replaces the surface.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    // After a resize the canvas and the surface can differ in size for a while; the copy stays
    // within both.
    const int w = std::min(s->w, canvas.Width()), h = std::min(s->h, canvas.Height());
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const IRect& r : changed) {
        // Clips to the shared area: x = -5 with width 20 becomes x = 0 with width 15. Rectangles
        // left empty are dropped.
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
        if (x1 <= x0 || y1 <= y0) continue;
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (rects.empty()) return;
    // Some surfaces expose their pixels only while locked, and must be unlocked again before the
    // update.
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const int pitch = canvas.Width() * 4;
    const int bpp = s->format->BytesPerPixel;
    for (const SDL_Rect& r : rects) {
        // Canvas pixels take 4 bytes: at x = 3, y = 2 in a canvas 100 wide the offset is 2 * 400 +
        // 3 * 4 = 812. The surface has its own row length and pixel size, so its offset is worked
        // out separately.
        const uint8_t* src = canvas.Data() + size_t(r.y) * pitch + size_t(r.x) * 4;
        uint8_t* dst = static_cast<uint8_t*>(s->pixels) + size_t(r.y) * s->pitch + size_t(r.x) * bpp;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ABGR8888, src, pitch, s->format->format, dst, s->pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

// Shows the whole canvas. On the renderer path it also creates the texture, or replaces it when
// the canvas size has changed, which the partial Present relies on.
void SdlWindow::Present(const PixelCanvas& canvas) {
    if (surface_) return PresentToSurface(canvas, {IRect{0, 0, canvas.Width(), canvas.Height()}});
    int cw = canvas.Width(), ch = canvas.Height();
    if (!texture_ || cw != textureW_ || ch != textureH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // ABGR8888 is R, G, B, A in memory on little-endian machines: the canvas's own order.
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
        // The size is recorded with the texture, and as 0 after a failure, so the next call tries
        // again.
        textureW_ = texture_ ? cw : 0;
        textureH_ = texture_ ? ch : 0;
        if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, canvas.Data(), cw * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // With no rectangles given, the texture is stretched over the whole output, so a canvas of
    // another size still fills the window.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::SetIcon(const PixelCanvas& art) {
    // SDL copies the pixels, so the surface only wraps the canvas for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(art.Data()), art.Width(), art.Height(), 32,
                                           art.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    // On failure the window keeps the icon it has.
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Fills the window with one colour without needing a canvas; alpha is ignored.
void SdlWindow::PresentColor(Color c) {
    // Clamped, then rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
    auto byte = [](float v) { return Uint8(Mathf::Clamp01(v) * 255 + 0.5f); };
    if (surface_) {
        if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, byte(c.r), byte(c.g), byte(c.b)));
            SDL_UpdateWindowSurface(window_);
        }
        return;
    }
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    // Back to black, because the partial Present and the expose handler clear without setting a
    // colour first.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
}

// Sleeps until an event arrives: a negative timeout waits without limit, a positive one at most
// that many milliseconds, and 0 returns at once.
void SdlWindow::WaitForEvent(int timeoutMs) {
    // A null event leaves what arrives in the queue for PollEvent.
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else if (timeoutMs > 0)
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it does not know it; 60 is assumed then and when the query
    // fails.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// Updates parts of the frame shown before. The texture must already hold that frame at this size,
// otherwise the whole canvas is sent. On the renderer path the rectangles are used as they come,
// so they must lie within the canvas.
void SdlWindow::Present(const PixelCanvas& canvas, const std::vector<IRect>& changed) {
    if (surface_) return PresentToSurface(canvas, changed);
    if (!texture_ || canvas.Width() != textureW_ || canvas.Height() != textureH_) return Present(canvas);
    // Only the changed rectangles travel to the texture.
    const int pitch = canvas.Width() * 4;
    for (const IRect& r : changed) {
        SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(texture_, &rect, canvas.Data() + size_t(r.y) * pitch + size_t(r.x) * 4, pitch);
    }
    // The back buffer need not survive a present, so the full texture is drawn again even for a
    // small change.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Skips over events that mean nothing to the app, so false says the queue is empty, not that one
// event was ignored.
bool SdlWindow::PollEvent(PlatformEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (Translate(e, out)) return true;
    return false;
}

// Reports changes only: losing focus and then being minimised gives one Background event, not two.
bool SdlWindow::SetBackground(bool background, PlatformEvent& out) {
    if (background == background_) return false;
    background_ = background;
    out = PlatformEvent{};
    out.type = background ? PlatformEvent::Type::Background : PlatformEvent::Type::Foreground;
    return true;
}

// Fills `out` and returns true when the event matters to the app; false drops it.
bool SdlWindow::Translate(const SDL_Event& e, PlatformEvent& out) {
    using T = PlatformEvent::Type;
    int ww = 0, wh = 0;
    switch (e.type) {
        case SDL_QUIT:
            // A default-made event is what both quitting and closing the window hand on.
            out = PlatformEvent{};
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            return SetBackground(true, out);
        case SDL_APP_DIDENTERFOREGROUND:
            return SetBackground(false, out);
        case SDL_WINDOWEVENT:
            return TranslateWindowEvent(e, out);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive again as synthetic mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out = Pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, float(e.button.x),
                          float(e.button.y));
            return true;
        case SDL_MOUSEWHEEL: {
            // The precise value keeps the fractions that touchpads send; a purely sideways scroll
            // has none and is dropped.
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.preciseY == 0) return false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            out = Pointer(T::Wheel, float(x), float(y));
            // With natural scrolling SDL delivers the sign reversed; negating it gives one
            // direction for both settings.
            out.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out = Pointer(T::PointerMove, float(e.motion.x), float(e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down becomes the pointer. Others are ignored until it lifts, so a
            // second touch cannot make the pointer jump.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) fingerDown_ = true, finger_ = e.tfinger.fingerId;
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
            SDL_GetWindowSize(window_, &ww, &wh);
            T t = e.type == SDL_FINGERDOWN ? T::PointerDown
                  : e.type == SDL_FINGERUP ? T::PointerUp
                                           : T::PointerMove;
            if (t == T::PointerUp) fingerDown_ = false;
            // Finger positions come as fractions of the window: 0.5 across a width of 540 is 270,
            // the same units as the mouse.
            out = Pointer(t, e.tfinger.x * ww, e.tfinger.y * wh);
            return true;
        }
        case SDL_KEYDOWN: {
            KeyCode k = KeyOf(e.key.keysym.sym);
            // Only the arrows repeat: a held Enter or Escape must not press again and again.
            const bool arrow =
                k == KeyCode::Left || k == KeyCode::Right || k == KeyCode::Up || k == KeyCode::Down;
            if (k == KeyCode::None || (e.key.repeat && !arrow)) return false;
            out = PlatformEvent{};
            out.type = T::Key;
            out.key = k;
            out.repeat = e.key.repeat != 0;
            return true;
        }
        default:
            // Controller events have no case above, so they end up here.
            return gamepad_ && gamepad_->Translate(e, out);
    }
}

bool SdlWindow::TranslateWindowEvent(const SDL_Event& e, PlatformEvent& out) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out = PlatformEvent{};
            return true;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            DrawableSize(w, h);
            // SDL can send both size events for one resize. Comparing with the size last reported
            // lets the first through and drops the second.
            if (w == reportedW_ && h == reportedH_) return false;
            reportedW_ = w, reportedH_ = h;
            out = PlatformEvent{};
            out.type = PlatformEvent::Type::Resize;
            out.width = w, out.height = h;
            return true;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            // Only changed frames are presented: an uncovered window shows the last one again.
            if (surface_) {
                SDL_UpdateWindowSurface(window_);
            } else if (texture_) {
                SDL_RenderClear(renderer_);
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
                SDL_RenderPresent(renderer_);
            }
            // Handled here in full; the app has nothing to redraw.
            return false;
        // Losing focus counts as going to the background even while the window is still visible.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            return SetBackground(true, out);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            return SetBackground(false, out);
        default:
            return false;
    }
}
