// A full redraw of real screens (the X2Blocks board as a player sees it) into the software canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchApp.h"
#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace {
using BenchApp::Frames;
// Press and release are queued together at one spot. They are only queued here, so the caller runs
// frames afterwards to let the screen react.
void Tap(float x, float y) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::PointerDown;
    e.pos = {x, y};
    Engine::Instance().QueueEvent(e);
    e.type = PlatformEvent::Type::PointerUp;
    Engine::Instance().QueueEvent(e);
}

void BM_GameScreenFullRedraw(benchmark::State& st) {
    const TempDir folder;
    const int w = int(st.range(0)), h = w * 16 / 9;
    // Tap positions are in 540-wide design units, so they need the same scale as the screen: (140,
    // 310) becomes (280, 620) at 1080.
    const float k = float(w) / 540;
    if (!BenchApp::StartAtMenu(st, folder.path.string(), w, h)) return;
    Tap(140 * k, 310 * k);
    Frames(90);
    Tap(270 * k, 637 * k);
    Frames(60);
    PixelCanvas canvas(w, h);
    // No tick runs between passes, so game time stands still and only the redraw is timed.
    for (auto _ : st) {
        Engine::Instance().Render(canvas);
        benchmark::DoNotOptimize(canvas.Data());
    }
    Engine::ResetAll();
    Prefs::Load("");
}
BENCHMARK(BM_GameScreenFullRedraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
}  // namespace
