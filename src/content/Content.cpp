#include "content/Content.h"

#include "content/BoardContent.h"

#include "engine/Engine.h"
#include "shell/SceneName.h"

void RegisterContent() {
    BoardContent::RegisterTemplates();
    Engine& e = Engine::Instance();
    e.RegisterScene(SceneNameText(SceneName::Welcome), BuildWelcomeScene);
    e.RegisterScene(SceneNameText(SceneName::Main), BuildMainScene);
}
