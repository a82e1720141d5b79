/*
 * Registers the templates and the two scenes, then lists the steps that build the board templates
 * ahead of play. Both functions walk the same game table, and BoardTemplateSteps finds a board
 * only after RegisterContent has registered it.
 */
#include "content/Content.h"

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellGames.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "shell/SceneName.h"

void RegisterContent() {
    BoardContent::RegisterTemplates();
    BoosterContent::RegisterTemplates();
    // Each game registers its board template; the main menu offers the games that did.
    for (const GameRow& game : ShellGames::Table())
        if (game.registerBoard) game.registerBoard();
    Engine& e = Engine::Instance();
    e.RegisterScene(SceneNameText(SceneName::Welcome), BuildWelcomeScene);
    e.RegisterSteppedScene(SceneNameText(SceneName::Main), MainSceneSteps, BoardTemplateSteps);
}

// Games without a registered template add no step; each step owns a copy of its path.
Engine::SceneSteps BoardTemplateSteps() {
    Engine::SceneSteps steps;
    for (const GameRow& game : ShellGames::Table())
        if (game.boardTemplate && Templates::Has(game.boardTemplate))
            steps.push_back([path = std::string(game.boardTemplate)] { Templates::Get(path); });
    return steps;
}
