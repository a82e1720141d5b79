// A headless engine for scene tests: a fresh tree, a 540 x 960 window and a virtual clock.
#pragma once
#include <gtest/gtest.h>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "progress/PlayerProgress.h"
#include "support/TempDir.h"
#include "tutorial/BaseTutorialManager.h"

class EngineTest : public ::testing::Test {
  protected:
    // Every scene test saves into its own temporary data folder, never the working folder.
    void SetUp() override {
        Engine::ResetAll();
        Engine::Instance().SetScreenSize(540, 960);
        std::string error;
        ASSERT_TRUE(DataFolder::Init(dir.path.string(), &error)) << error;
        Prefs::Load(dir.path.string());
        PlayerProgress::ResetCurrent();
        // Scene tests of normal play find every tutorial done; a tutorial test turns this off.
        Vantrel::BaseTutorialManager::skipAll = true;
    }
    void TearDown() override {
        Engine::ResetAll();
        PlayerProgress::ResetCurrent();
        Prefs::Load("");
    }
    TempDir dir;  // the data folder of this test
    static void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) Engine::Instance().Tick(dt);
    }
    static void Seconds(float s, float dt = 1.f / 60) { Frames(int(s / dt + 0.5f), dt); }
    // Press and release at a window pixel (origin top-left).
    static void Tap(Vec2 px) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::PointerDown;
        e.pos = px;
        Engine::Instance().QueueEvent(e);
        e.type = PlatformEvent::Type::PointerUp;
        Engine::Instance().QueueEvent(e);
        Frames(1);
    }
    // A key pressed, then `frames` frames for it to take effect.
    static void Key(KeyCode k, int frames = 1, bool repeat = false) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Key;
        e.key = k;
        e.repeat = repeat;
        Engine::Instance().QueueEvent(e);
        Frames(frames);
    }
    static void Send(PlatformEvent::Type t, Vec2 px) {
        PlatformEvent e;
        e.type = t;
        e.pos = px;
        Engine::Instance().QueueEvent(e);
        Frames(1);
    }
    static Vec2 PixelOf(GameObject* go) {
        return Engine::Instance().WorldToPixel().Apply(go->transform().WorldPosition());
    }
};
