// A full redraw of real screens (the X2Blocks board as a player sees it) into the software canvas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace {
void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Instance().Tick(1.f / 60);
}
void Tap(float x, float y) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::PointerDown;
    e.pos = {x, y};
    Engine::Instance().QueueEvent(e);
    e.type = PlatformEvent::Type::PointerUp;
    Engine::Instance().QueueEvent(e);
}

void BM_GameScreenFullRedraw(benchmark::State& st) {
    Log::SetQuiet(true);
    const TempDir folder;
    const std::string dir = folder.path.string();
    // Saves go to the scratch folder too, never to the working folder.
    std::string error;
    if (!DataFolder::Init(dir, &error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    Prefs::Load(dir);
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    Engine::ResetAll();
    const int w = int(st.range(0)), h = w * 16 / 9;
    const float k = float(w) / 540;
    Engine::Instance().SetScreenSize(w, h);
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    Frames(150);
    Tap(140 * k, 310 * k);
    Frames(90);
    Tap(270 * k, 637 * k);
    Frames(60);
    PixelCanvas canvas(w, h);
    for (auto _ : st) {
        Engine::Instance().Render(canvas);
        benchmark::DoNotOptimize(canvas.Data());
    }
    Engine::ResetAll();
    Prefs::Load("");
}
BENCHMARK(BM_GameScreenFullRedraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
}  // namespace
