// The app's two scenes and the names under which they are registered and loaded.
#pragma once

enum class SceneName { Welcome = 0, Main = 1 };

inline const char* SceneNameText(SceneName name) {
    switch (name) {
        case SceneName::Welcome:
            return "Welcome";
        case SceneName::Main:
            return "Main";
    }
    return "";
}
