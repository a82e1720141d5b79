// The app on a scratch data folder, past its splash to the main menu, for the benchmarks that
// measure real screens.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace BenchApp {
inline void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Instance().Tick(1.f / 60);
}

// Saves go to `dir`, never to the working folder, and the terms count as accepted. False, with the
// benchmark skipped and the reason given, when the folder cannot be used.
inline bool StartAtMenu(benchmark::State& st, const std::string& dir, int w, int h) {
    Log::SetQuiet(true);
    std::string error;
    if (!DataFolder::Init(dir, &error)) {
        st.SkipWithError(error.c_str());
        return false;
    }
    Prefs::Load(dir);
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    Engine::ResetAll();
    Engine::Instance().SetScreenSize(w, h);
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    Frames(150);
    return true;
}
}  // namespace BenchApp
