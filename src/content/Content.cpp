/*
 * Fills the template registry with the shared board and booster pieces and the templates of six
 * games, then gives the engine a builder for each of the two scenes.
 */
#include "content/Content.h"

#include "content/Blocks1010Content.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ColorRingsContent.h"
#include "content/Get11Content.h"
#include "content/HexaMergeContent.h"
#include "content/Make10Content.h"
#include "content/X2BlocksContent.h"
#include "engine/Engine.h"
#include "shell/SceneName.h"

void RegisterContent() {
    BoardContent::RegisterTemplates();
    BoosterContent::RegisterTemplates();
    // Each game registers its board template; the main menu offers the games that did.
    X2BlocksContent::Register();
    ColorRingsContent::Register();
    Blocks1010Content::Register();
    Get11Content::Register();
    HexaMergeContent::Register();
    Make10Content::Register();
    Engine& e = Engine::Instance();
    // Taking the key from SceneNameText keeps the enum as the single source of the scene's name.
    e.RegisterScene(SceneNameText(SceneName::Welcome), BuildWelcomeScene);
    e.RegisterScene(SceneNameText(SceneName::Main), BuildMainScene);
}
