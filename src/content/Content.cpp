#include "content/Content.h"

#include "engine/Engine.h"
#include "shell/SceneName.h"

void RegisterContent() {
    Engine& e = Engine::Instance();
    e.RegisterScene(SceneNameText(SceneName::Welcome), BuildWelcomeScene);
    e.RegisterScene(SceneNameText(SceneName::Main), BuildMainScene);
}
