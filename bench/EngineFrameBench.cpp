// One frame of the engine (update plus render into the software image) for a busy screen.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PixelCanvas.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace {
// Starts from an emptied engine, because the library may call a benchmark function several times
// while it settles on an iteration count, and objects would otherwise pile up.
void BuildScene(int images, int labels) {
    Engine::ResetAll();
    GameObject* root = GameObject::Create("root");
    root->transform().Stretch();
    for (int i = 0; i < images; ++i) {
        GameObject* go = GameObject::Create("img", root);
        // Twenty to a row: image 45 is column 5, row 2, so it sits at (297, 192).
        go->transform().Anchor({0, 0}, {float(i % 20) * 54 + 27, float(i / 20) * 76 + 40}, {48, 48});
        auto* img = go->AddComponent<Image>();
        img->SetShape(i % 3 == 0 ? ShapeKind::Circle : ShapeKind::RoundedRect, 10);
        img->color = Color::Hex(0x4DABF7 + i * 97);
        // With 500 images this sets 100 of them turning, so ticks have tweens to advance.
        if (i % 5 == 0) DOLocalRotate(go->transform(), 360, 2).SetLoops(-1);
    }
    for (int i = 0; i < labels; ++i) {
        GameObject* go = GameObject::Create("label", root);
        // Five to a row: label 7 is column 2, row 1, at (540, 144).
        go->transform().Anchor({0, 0}, {float(i % 5) * 216 + 108, float(i / 5) * 96 + 48}, {200, 60});
        auto* t = go->AddComponent<Text>();
        t->text = "Score " + std::to_string(i * 128);
        t->fontSize = 36;
    }
}

void BM_Frame(benchmark::State& state) {
    // Keeps a 9:16 portrait shape: 540 gives 960, 1080 gives 1920.
    int w = int(state.range(0)), h = w * 16 / 9;
    BuildScene(500, 100);
    Engine::Instance().SetScreenSize(w, h);
    PixelCanvas canvas(w, h);
    for (auto _ : state) {
        Engine::Instance().Tick(1.f / 60);
        Engine::Instance().Render(canvas);
        benchmark::DoNotOptimize(canvas.Data());
    }
    Engine::ResetAll();
}
BENCHMARK(BM_Frame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
}  // namespace
