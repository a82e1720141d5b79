// Frames of the real app, update plus drawing at 540 x 960, on the main menu and on a busy X2Blocks
// board restored from bench/web/busy-prefs.json: the native half of the browser comparison
// (bench/web/frames.mjs measures the same screens in Chromium).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "progress/PlayerProgress.h"
#include "support/TempDir.h"

namespace {
void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Instance().Tick(1.f / 60);
}

// Presses and releases at the centre of the object's local rect, carried through its transform and
// the engine's world-to-pixel map. The two events get a tick each. False means only that the path
// matched no object; true does not prove that the tap opened anything, so callers look for the
// next screen themselves.
bool Tap(const std::string& path) {
    Engine& eng = Engine::Instance();
    GameObject* go = eng.FindByPathSuffix(path);
    if (!go) return false;
    Vec2 p =
        eng.WorldToPixel().Apply(go->transform().LocalToWorld().Apply(go->transform().LocalRect().Center()));
    PlatformEvent e;
    e.pos = p;
    e.type = PlatformEvent::Type::PointerDown;
    eng.QueueEvent(e);
    Frames(1);
    e.type = PlatformEvent::Type::PointerUp;
    eng.QueueEvent(e);
    Frames(1);
    return true;
}

// The app started on the busy preferences, run to its main menu.
bool StartApp(const TempDir& dir) {
    // The file has to be in the folder before Prefs::Load reads it. This overload of copy_file
    // throws if the source is missing or the target already exists.
    std::filesystem::copy_file(BRIXORA_BENCH_DIR "/web/busy-prefs.json", dir.File("prefs.json"));
    Engine::ResetAll();
    PlayerProgress::ResetCurrent();
    std::string error;
    if (!DataFolder::Init(dir.path.string(), &error)) return false;
    Prefs::Load(dir.path.string());
    Engine::Instance().SetScreenSize(540, 960);
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    Frames(150);
    return Engine::Instance().FindByPathSuffix("Games/X2BlocksButton") != nullptr;
}

// Building the canvas stays outside the timed loop. Its size must match the one StartApp gives
// SetScreenSize.
void Measure(benchmark::State& state) {
    PixelCanvas canvas(540, 960);
    for (auto _ : state) {
        Engine::Instance().Tick(1.f / 60);
        Engine::Instance().Render(canvas);
        benchmark::DoNotOptimize(canvas.Data());
    }
}

void Finish() {
    Engine::ResetAll();
    PlayerProgress::ResetCurrent();
    Prefs::Load("");
}

void BM_AppFrame_Menu(benchmark::State& state) {
    TempDir dir;
    if (!StartApp(dir)) return state.SkipWithError("the main menu did not open");
    Measure(state);
    Finish();
}
BENCHMARK(BM_AppFrame_Menu)->Unit(benchmark::kMillisecond);

void BM_AppFrame_BusyBoard(benchmark::State& state) {
    TempDir dir;
    if (!StartApp(dir) || !Tap("Games/X2BlocksButton")) return state.SkipWithError("no main menu");
    // Gives the tapped menu 1.5 seconds of app time before its button is looked up.
    Frames(90);
    if (!Tap("Menu_X2Blocks/Content/Frame/PlayButton")) return state.SkipWithError("no X2Blocks menu");
    Frames(90);
    // Guards the figure: without the board on screen, the loop would time some other screen.
    if (!Engine::Instance().FindByPathSuffix("X2Blocks/Board/TapStrip"))
        return state.SkipWithError("no board");
    Measure(state);
    Finish();
}
BENCHMARK(BM_AppFrame_BusyBoard)->Unit(benchmark::kMillisecond);
}  // namespace
