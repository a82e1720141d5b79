#include <gtest/gtest.h>

#include <cstring>

#include "content/Content.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/PixelCanvas.h"
#include "engine/Prefs.h"
#include "support/EngineFixture.h"

namespace {
using DamageTest = EngineTest;

// The window redraws only what changed, and fades redraw only what lies over the layer under
// them; over a played game every frame must still equal a full redraw, pixel for pixel.
TEST_F(DamageTest, FramesThatRedrawOnlyWhatChangedEqualFullRedraws) {
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    RegisterContent();
    Engine& e = Engine::Instance();
    e.LoadScene("Welcome");
    PixelCanvas window(540, 960), full(540, 960);
    int partial = 0, compared = 0;
    const long long layeredBefore = e.LayeredFrames();
    auto frame = [&] {
        e.Tick(1.f / 60);
        if (!e.FrameChanged()) return;
        std::vector<IRect> changed = e.RenderChanges(window);
        if (changed.size() != 1 || changed[0] != IRect{0, 0, 540, 960}) ++partial;
        full.Clear(Color::Black());
        DrawList list;
        list.Build();
        list.Render(full);
        ++compared;
        ASSERT_EQ(std::memcmp(window.Data(), full.Data(), size_t(540) * 960 * 4), 0)
            << "frame " << Time::frameCount << " differs from a full redraw";
    };
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            frame();
            if (HasFatalFailure()) return;
        }
    };
    run(2.5f);
    Tap({140, 310});  // the X2Blocks card
    run(1.5f);
    Tap({270, 637});  // Play
    run(1);
    for (int x : {102, 270, 438, 186, 354, 270, 102, 438}) {
        Tap({float(x), 640});
        run(0.7f);
        if (HasFatalFailure()) return;
    }
    // Paused, then home: the pause panel's dimmer fades in, the scene changes under the fader.
    Tap({50, 60});
    run(0.8f);
    if (HasFatalFailure()) return;
    EXPECT_GT(compared, 60);
    EXPECT_GT(partial, 20) << "most changed frames redraw only a part";
    EXPECT_GT(e.LayeredFrames() - layeredBefore, 10) << "fades draw over the cached layer under them";
}
}  // namespace
