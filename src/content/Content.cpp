#include "content/Content.h"

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellGames.h"
#include "engine/Engine.h"
#include "shell/SceneName.h"

void RegisterContent() {
    BoardContent::RegisterTemplates();
    BoosterContent::RegisterTemplates();
    // Each game registers its board template; the main menu offers the games that did.
    for (const GameRow& game : ShellGames::Table())
        if (game.registerBoard) game.registerBoard();
    Engine& e = Engine::Instance();
    e.RegisterScene(SceneNameText(SceneName::Welcome), BuildWelcomeScene);
    e.RegisterScene(SceneNameText(SceneName::Main), BuildMainScene);
}
