// What the browser tests and the bench read from the running game: where an object is on the page
// and what it shows, so they can touch it like a player, and how long frames take.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/PixelCanvas.h"
#include "engine/Text.h"
#include "engine/TileWorkers.h"
#include "engine/Time.h"
#include "engine/web/FrameStats.h"
#include "engine/web/WebWindow.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* brixora_web_find(const char* pathSuffix) {
    static std::string result;
    Engine& eng = Engine::Instance();
    GameObject* go = pathSuffix ? eng.FindByPathSuffix(pathSuffix) : nullptr;
    if (!go) return "";
    const float toPage = 1 / (WebWindow::Current() ? WebWindow::Current()->PixelScale() : 1.f);
    const Affine w2p = eng.WorldToPixel();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : go->transform().WorldCorners()) {
        Vec2 q = w2p.Apply(corner) * toPage;
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    Json o = {{"path", go->Path()}, {"x", x0}, {"y", y0}, {"w", x1 - x0}, {"h", y1 - y0}};
    if (auto* t = go->GetComponent<Text>()) o["text"] = t->PlainText();
    result = o.dump();
    return result.c_str();
}

// Runs `frames` frames at once, each an update of 1/60 s and a drawing of the whole screen, as the
// native bench does; the figures as FrameStats::Summarize writes them.
extern "C" EMSCRIPTEN_KEEPALIVE const double* brixora_web_measure_frames(int frames) {
    static double out[5];
    Engine& eng = Engine::Instance();
    PixelCanvas canvas(eng.ScreenWidth(), eng.ScreenHeight());
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const double start = emscripten_get_now();
        eng.Tick(1.f / 60);
        eng.Render(canvas);
        ms.push_back(emscripten_get_now() - start);
    }
    FrameStats::Summarize(std::move(ms), out);
    return out;
}

// Seconds the app has run on its own clock (a slow page runs behind the wall clock).
extern "C" EMSCRIPTEN_KEEPALIVE double brixora_web_clock() {
    return Time::unscaledTime;
}

// The screen drawn as a frame is (in bands over the drawing threads when there is much to draw)
// and drawn at once on this thread: { threads, bands used, pixels that differ }.
extern "C" EMSCRIPTEN_KEEPALIVE const int* brixora_web_bands_check() {
    static int out[3];
    Engine& eng = Engine::Instance();
    PixelCanvas banded(eng.ScreenWidth(), eng.ScreenHeight()), direct(eng.ScreenWidth(), eng.ScreenHeight());
    eng.Render(banded);
    direct.Clear(Color::Black());
    DrawList list;
    list.Build();
    list.Render(direct);
    int differ = 0;
    const size_t n = size_t(banded.Width()) * size_t(banded.Height());
    const auto* a = reinterpret_cast<const uint32_t*>(banded.Data());
    const auto* b = reinterpret_cast<const uint32_t*>(direct.Data());
    for (size_t i = 0; i < n; ++i) differ += a[i] != b[i];
    out[0] = TileWorkers::Count();
    out[1] = banded.LastBands();
    out[2] = differ;
    return out;
}
