// End-to-end runs of a first-play lesson: the lesson's stored step and a scripted run on a data folder.
#pragma once
#include <string>

#include "engine/Prefs.h"
#include "support/Process.h"
#include "support/TempDir.h"

// The step stored for a game's lesson in the data folder; -99 when none is stored.
inline int StoredTutorialStep(const TempDir& dir, const std::string& gameId) {
    Prefs::Load(dir.path.string());
    const int step = Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_" + gameId, -99);
    Prefs::Load("");
    return step;
}

// The script run headless at 540x960 on the folder, without skipping the lessons.
inline RunResult RunLessonScript(const TempDir& dir, const std::string& name, const std::string& script,
                                 int seed = 3) {
    return RunBrixora("--headless --size 540x960 --seed " + std::to_string(seed) + " --data-dir '" +
                      dir.path.string() + "' --script '" + dir.Write(name, script) + "'");
}
